#pragma once
// KnightFirstDialog: shows the old knight's first talk in the current language, once, before its
// first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class KnightFirstDialog : public Component {
  EK_COMPONENT(KnightFirstDialog)
 public:
  static void Bind(ClassBuilder<KnightFirstDialog>& b);

  void Start() override;

 private:
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
  Text* _msg3 = nullptr;
  Text* _msg4 = nullptr;
  Text* _msg5 = nullptr;
};

}  // namespace ek
