/*
 * Turns the player's entry into a trigger area into an open dialog, then deactivates its own
 * object. It is the opening half of a pair whose closing half is FinishDialog.
 */
#include "game/quests/PlayDialog.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/PlayerMover.h"

namespace ek {

void PlayDialog::Bind(ClassBuilder<PlayDialog>& b) {
  b.field("_trigger", &PlayDialog::_trigger);
  b.field("_dialogPanel", &PlayDialog::_dialogPanel);
  b.field("_uiButton", &PlayDialog::_uiButton);
  b.state("_player", &PlayDialog::_player);
  b.op("StartTalk", &PlayDialog::StartTalk);
}

void PlayDialog::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &PlayDialog::StartTalk);
  _subscribed = _trigger;
}

void PlayDialog::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &PlayDialog::StartTalk);
  _subscribed.Reset(nullptr);
}

void PlayDialog::Start() { _player = scene().FindObjectOfType<PlayerMover>(); }

void PlayDialog::StartTalk() {
  // PlayerMover reads this flag in FixedUpdate and zeroes the velocity while it is false;
  // FinishDialog::FinishTalk sets it back to true.
  if (_player) _player->IsCanMove = false;
  if (_dialogPanel) _dialogPanel->SetActive(true);
  if (_uiButton) _uiButton->SetActive(false);
  gameObject().SetActive(false);
}

EK_REGISTER(PlayDialog)

}  // namespace ek
