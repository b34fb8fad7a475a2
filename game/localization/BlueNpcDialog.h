#pragma once
// BlueNpcDialog: shows the villager's two talks (the GreenNpc lines) in the current language, once,
// before its first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class BlueNpcDialog : public Component {
  EK_COMPONENT(BlueNpcDialog)
 public:
  static void Bind(ClassBuilder<BlueNpcDialog>& b);

  void Start() override;

 private:
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
  Text* _msg3 = nullptr;
  Text* _msg4 = nullptr;
  Text* _msg5 = nullptr;
  Text* _msg2_1 = nullptr;
  Text* _msg2_2 = nullptr;
};

}  // namespace ek
