#pragma once
// StartDialog: shows the four lines that open the story in the current language, once, before its
// first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class StartDialog : public Component {
  EK_COMPONENT(StartDialog)
 public:
  static void Bind(ClassBuilder<StartDialog>& b);

  void Start() override;

 private:
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
  Text* _msg3 = nullptr;
  Text* _msg4 = nullptr;
};

}  // namespace ek
