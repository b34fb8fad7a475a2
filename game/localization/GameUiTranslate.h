#pragma once
// GameUiTranslate: shows the titles of a level's pause, win and defeat panels and of the inventory
// in the current language, once, before its first frame. Texts already shown keep their language
// until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class GameUiTranslate : public Component {
  EK_COMPONENT(GameUiTranslate)
 public:
  static void Bind(ClassBuilder<GameUiTranslate>& b);

  void Start() override;

 private:
  Text* _pause = nullptr;
  Text* _youWin = nullptr;
  Text* _defeat = nullptr;
  Text* _inventory = nullptr;
};

}  // namespace ek
