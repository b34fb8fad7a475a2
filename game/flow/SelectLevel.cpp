/*
 * At Start, compares each button's position in _levelButton with the saved level and either
 * disables the button or opens it. The order of the list therefore decides which level a button
 * stands for, and an empty slot still uses up its position.
 */
#include "game/flow/SelectLevel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"

namespace ek {

void SelectLevel::Bind(ClassBuilder<SelectLevel>& b) {
  b.field("_levelButton", &SelectLevel::_levelButton);
  b.field("_buttonSprite", &SelectLevel::_buttonSprite);
}

void SelectLevel::Start() { ChangeButtonSprite(); }

void SelectLevel::ChangeButtonSprite() {
  for (std::size_t i = 0; i < _levelButton.size(); ++i) {
    Button* button = _levelButton[i];
    if (!button) continue;
    const int level = services().prefs().GetInt(Level);
    // With 2 saved, buttons 0 to 2 open and button 3 is only made non-interactable; its sprite and
    // children stay as they were.
    if (static_cast<int>(i) > level) {
      button->SetInteractable(false);
      continue;
    }
    Open(*button);
  }
}

void SelectLevel::Open(Button& button) {
  button.SetInteractable(true);
  button.SetSprite(_buttonSprite);
  // A button with fewer children than the screen expects shows what it has.
  const auto& children = button.transform().children();
  // Children past index 4 keep whatever state they had.
  for (std::size_t c = 0; c < children.size() && c <= 4; ++c)
    children[c]->gameObject().SetActive(static_cast<int>(c) != LockChild);
}

EK_REGISTER(SelectLevel)

}  // namespace ek
