#include "game/ui/ActionButton.h"

#include "engine/scene/Registry.h"

namespace ek {

void ActionButton::Bind(ClassBuilder<ActionButton>& b) {
  b.state("_isUseButton", &ActionButton::_isUseButton);
  b.op("UseButton", &ActionButton::UseButton);
}

// The event goes out before the state flips, so its handlers still see the old state.
void ActionButton::UseButton() {
  if (_isUseButton) {
    IsOff.Raise();
    _isUseButton = false;
  } else {
    IsOnn.Raise();
    _isUseButton = true;
  }
}

EK_REGISTER(ActionButton)

}  // namespace ek
