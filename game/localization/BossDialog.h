#pragma once
// BossDialog: shows the boss's name and the seven lines of its talk in the current language, once,
// before its first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class BossDialog : public Component {
  EK_COMPONENT(BossDialog)
 public:
  static void Bind(ClassBuilder<BossDialog>& b);

  void Start() override;

 private:
  Text* _name = nullptr;
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
  Text* _msg3 = nullptr;
  Text* _msg4 = nullptr;
  Text* _msg5 = nullptr;
  Text* _msg6 = nullptr;
  Text* _msg7 = nullptr;
};

}  // namespace ek
