/*
 * Listens to a dialog while enabled and, when its end is raised, saves the dialog's key and undoes
 * what PlayDialog set up: buttons shown, player released. The store, animator, button and player
 * steps are independent, so a missing widget skips only its own step.
 */
#include "game/quests/FinishDialog.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/player/PlayerMover.h"
#include "game/quests/ChangeDialog.h"

namespace ek {

void FinishDialog::Bind(ClassBuilder<FinishDialog>& b) {
  b.field("_dialog", &FinishDialog::_dialog);
  b.field("_animator", &FinishDialog::_animator);
  b.field("_keyDialog", &FinishDialog::_keyDialog);
  b.field("_uiButton", &FinishDialog::_uiButton);
  b.state("_player", &FinishDialog::_player);
  b.op("FinishTalk", &FinishDialog::FinishTalk);
}

void FinishDialog::OnEnable() {
  if (!_dialog) return;
  _dialog->FinishDialog.Subscribe(this, &FinishDialog::FinishTalk);
  _subscribed = _dialog;
}

void FinishDialog::OnDisable() {
  if (ChangeDialog* dialog = _subscribed.get()) dialog->FinishDialog.Unsubscribe(this, &FinishDialog::FinishTalk);
  _subscribed.Reset(nullptr);
}

// Looked up once. If FinishTalk runs before this, _player is still null and IsCanMove stays as it
// was.
void FinishDialog::Start() { _player = scene().FindObjectOfType<PlayerMover>(); }

void FinishDialog::FinishTalk() {
  services().prefs().SetInt(_keyDialog, 1);
  if (_animator) _animator->SetBool(Action, true);
  if (_uiButton) _uiButton->SetActive(true);
  if (_player) _player->IsCanMove = true;
}

EK_REGISTER(FinishDialog)

}  // namespace ek
