#pragma once
// ForgeNameTranslate: shows the blacksmith's name over the dialog panel in the current language,
// once, before its first frame. Texts already shown keep their language until the scene is loaded
// again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class ForgeNameTranslate : public Component {
  EK_COMPONENT(ForgeNameTranslate)
 public:
  static void Bind(ClassBuilder<ForgeNameTranslate>& b);

  void Start() override;

 private:
  Text* _playerName = nullptr;
};

}  // namespace ek
