#pragma once
// SelectLevel: opens the level buttons of the selection screen up to the saved progress.
// Button i opens once "Level" (the largest finished build index) is at least i, so with no
// progress only the first is open. An open button shows its children 0, 1, 2 and 4 and hides
// child 3 (the lock).
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class Button;

class SelectLevel : public Component {
  EK_COMPONENT(SelectLevel)
 public:
  static void Bind(ClassBuilder<SelectLevel>& b);

  static constexpr const char* Level = "Level";
  static constexpr int LockChild = 3;

  void Start() override;

 private:
  void ChangeButtonSprite();
  void Open(Button& button);

  std::vector<Button*> _levelButton;
  std::string _buttonSprite;
};

}  // namespace ek
