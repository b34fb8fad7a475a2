#pragma once
// ForgeFirstDialog: shows the blacksmith's first talk in the current language, once, before its
// first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class ForgeFirstDialog : public Component {
  EK_COMPONENT(ForgeFirstDialog)
 public:
  static void Bind(ClassBuilder<ForgeFirstDialog>& b);

  void Start() override;

 private:
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
};

}  // namespace ek
