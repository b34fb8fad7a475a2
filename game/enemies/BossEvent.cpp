/*
 * Plays the boss's vanishing animation when a dialog finishes; the subscription lasts from
 * OnEnable to OnDisable, while the animator is looked up once in Start.
 */
#include "game/enemies/BossEvent.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/quests/ChangeDialog.h"

namespace ek {

void BossEvent::Bind(ClassBuilder<BossEvent>& b) {
  b.field("_finishDialog", &BossEvent::_finishDialog);
  b.state("_animator", &BossEvent::_animator);
  b.op("BossInvis", &BossEvent::BossInvis);
}

void BossEvent::OnEnable() {
  if (!_finishDialog) return;
  _finishDialog->FinishDialog.Subscribe(this, &BossEvent::BossInvis);
  _subscribed = _finishDialog;
}

void BossEvent::OnDisable() {
  if (ChangeDialog* dialog = _subscribed.get()) dialog->FinishDialog.Unsubscribe(this, &BossEvent::BossInvis);
  _subscribed.Reset(nullptr);
}

void BossEvent::Start() { _animator = GetComponent<Animator>(); }

void BossEvent::BossInvis() {
  // Enters the state directly by its name, with no trigger or bool set. Without an animator, the
  // end of the dialog changes nothing here.
  if (_animator) _animator->Play(Action);
}

EK_REGISTER(BossEvent)

}  // namespace ek
