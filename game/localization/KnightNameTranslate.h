#pragma once
// KnightNameTranslate: shows the old knight's name over the dialog panel in the current language,
// once, before its first frame. Texts already shown keep their language until the scene is loaded
// again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class KnightNameTranslate : public Component {
  EK_COMPONENT(KnightNameTranslate)
 public:
  static void Bind(ClassBuilder<KnightNameTranslate>& b);

  void Start() override;

 private:
  Text* _playerName = nullptr;
};

}  // namespace ek
