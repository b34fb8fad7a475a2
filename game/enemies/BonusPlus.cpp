/*
 * Switches a reward object on when a dialog finishes, listening only while this component is
 * enabled.
 */
#include "game/enemies/BonusPlus.h"

#include "engine/scene/Registry.h"
#include "game/quests/ChangeDialog.h"

namespace ek {

void BonusPlus::Bind(ClassBuilder<BonusPlus>& b) {
  b.field("_bonus", &BonusPlus::_bonus);
  b.field("_dialog", &BonusPlus::_dialog);
  b.op("TakeBonus", &BonusPlus::TakeBonus);
}

void BonusPlus::OnEnable() {
  if (!_dialog) return;
  _dialog->FinishDialog.Subscribe(this, &BonusPlus::TakeBonus);
  _subscribed = _dialog;
}

void BonusPlus::OnDisable() {
  // Unsubscribes from the dialog recorded in OnEnable, even if _dialog has changed since; one
  // already destroyed is skipped.
  if (ChangeDialog* dialog = _subscribed.get()) dialog->FinishDialog.Unsubscribe(this, &BonusPlus::TakeBonus);
  _subscribed.Reset(nullptr);
}

void BonusPlus::TakeBonus() {
  if (_bonus) _bonus->SetActive(true);
}

EK_REGISTER(BonusPlus)

}  // namespace ek
