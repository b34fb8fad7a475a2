#pragma once
// PlayerTranslate: shows the knight's own name over the dialog panel in the current language, once,
// before its first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class PlayerTranslate : public Component {
  EK_COMPONENT(PlayerTranslate)
 public:
  static void Bind(ClassBuilder<PlayerTranslate>& b);

  void Start() override;

 private:
  Text* _playerName = nullptr;
};

}  // namespace ek
