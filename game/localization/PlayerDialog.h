#pragma once
// PlayerDialog: shows the knight's own two lines in the current language, once, before its first
// frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class PlayerDialog : public Component {
  EK_COMPONENT(PlayerDialog)
 public:
  static void Bind(ClassBuilder<PlayerDialog>& b);

  void Start() override;

 private:
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
};

}  // namespace ek
