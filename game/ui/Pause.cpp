#include "game/ui/Pause.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"
#include "game/player/PlayerMover.h"
#include "game/ui/ActionButton.h"

namespace ek {

void Pause::Bind(ClassBuilder<Pause>& b) {
  b.field("_button", &Pause::_button);
  b.field("_player", &Pause::_player);
  b.field("_animator", &Pause::_animator);
}

void Pause::OnEnable() {
  _focusToken = services().input.FocusLost.Subscribe([this] { OnFocusLost(); });
  if (!_button) return;
  _button->IsOnn.Subscribe(this, &Pause::PauseOnn);
  _button->IsOff.Subscribe(this, &Pause::PauseOff);
  _subscribed = _button;
}

void Pause::OnDisable() {
  services().input.FocusLost.Unsubscribe(_focusToken);
  if (ActionButton* button = _subscribed.get()) {
    button->IsOnn.Unsubscribe(this, &Pause::PauseOnn);
    button->IsOff.Unsubscribe(this, &Pause::PauseOff);
  }
  _subscribed.Reset(nullptr);
}

void Pause::PauseOnn() {
  if (_player) _player->IsCanMove = false;
  if (_animator) _animator->SetBool(Action, true);
}

void Pause::PauseOff() {
  if (_player) _player->IsCanMove = true;
  if (_animator) _animator->SetBool(Action, false);
}

// Through the toggle, as a press would, so everything that follows it (the enemies) stops too.
// Once the level is over its controls are hidden, the pause button with them: a pause then
// would open over the end panel, and resuming would free a knight who has finished.
void Pause::OnFocusLost() {
  if (_button && _button->isActiveAndEnabled() && !_button->IsUseButton()) _button->UseButton();
}

EK_REGISTER(Pause)

}  // namespace ek
