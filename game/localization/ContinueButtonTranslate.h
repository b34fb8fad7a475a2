#pragma once
// ContinueButtonTranslate: shows the label of a dialog's continue button in the current language,
// once, before its first frame. Texts already shown keep their language until the scene is loaded
// again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class ContinueButtonTranslate : public Component {
  EK_COMPONENT(ContinueButtonTranslate)
 public:
  static void Bind(ClassBuilder<ContinueButtonTranslate>& b);

  void Start() override;

 private:
  Text* _continue = nullptr;
};

}  // namespace ek
