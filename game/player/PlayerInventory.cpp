#include "game/player/PlayerInventory.h"

#include <algorithm>

#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMover.h"

namespace ek {

void PlayerInventory::Bind(ClassBuilder<PlayerInventory>& b) {
  b.state("_player", &PlayerInventory::_player);
  b.state("_redElexir", &PlayerInventory::_redElexir);
  b.state("_greenElixir", &PlayerInventory::_greenElixir);
  b.state("_arrow", &PlayerInventory::_arrow);
  b.op("UseRedElixir", &PlayerInventory::UseRedElixir);
  b.op("UseGreeenElixir", &PlayerInventory::UseGreeenElixir);
  b.op("UseArrow", &PlayerInventory::UseArrow);
  b.op("TakeArrow", &PlayerInventory::TakeArrow);
  b.op("TakeRedElexir", &PlayerInventory::TakeRedElexir);
  b.op("TakeGreenElexir", &PlayerInventory::TakeGreenElexir);
  b.op("RefreshInventory", &PlayerInventory::RefreshInventory);
}

void PlayerInventory::Start() {
  _player = GetComponent<Player>();
  // Announces the loaded counts too, so listeners subscribed by now get their first values; later
  // ones must read the getters.
  RefreshInventory();
}

void PlayerInventory::RefreshInventory() {
  const PreferenceStore& prefs = services().prefs();
  _redElexir = prefs.GetInt(RedElixir);
  _greenElixir = prefs.GetInt(GreenElixir);
  _arrow = prefs.GetInt(CountArrow);
  ChangeRedElixir.Raise(_redElexir);
  ChangeGreenElixir.Raise(_greenElixir);
  ChangeArrowValue.Raise(_arrow);
}

void PlayerInventory::TakeArrow() { TakePickup(_arrow, kArrowStep, kArrowCap, ChangeArrowValue, CountArrow); }
void PlayerInventory::TakeRedElexir() {
  TakePickup(_redElexir, kRedElixirStep, kRedElixirCap, ChangeRedElixir, RedElixir);
}
void PlayerInventory::TakeGreenElexir() {
  TakePickup(_greenElixir, kGreenElixirStep, kGreenElixirCap, ChangeGreenElixir, GreenElixir);
}

// A count above the cap (bought in the shop) is brought down to the cap by a pickup. Every
// change starts from the store, which the shop also writes while the level runs: a purchase
// is never written over by a count the knight read earlier.
void PlayerInventory::TakePickup(int& count, int step, int cap, Event<int>& changed, const char* key) {
  count = std::min(services().prefs().GetInt(key) + step, cap);
  changed.Raise(count);
  services().prefs().SetInt(key, count);
}

// An elixir is spent even when it changes nothing (a red one at full health).
void PlayerInventory::UseRedElixir() {
  if (!AnswersControls()) return;
  _redElexir = services().prefs().GetInt(RedElixir);
  if (_redElexir <= 0) return;
  SpendElixir(_redElexir, RedElixir);
  if (_player) _player->TakeHealth();
  ChangeRedElixir.Raise(_redElexir);
  UseElexirEvent.Raise();
}

void PlayerInventory::UseGreeenElixir() {
  if (!AnswersControls()) return;
  _greenElixir = services().prefs().GetInt(GreenElixir);
  if (_greenElixir <= 0) return;
  SpendElixir(_greenElixir, GreenElixir);
  if (_player) _player->StartCoroutine(_player->DamageController());
  ChangeGreenElixir.Raise(_greenElixir);
  UseElexirEvent.Raise();
}

// Nothing is spent while a dialog, the pause or the finish holds the knight.
bool PlayerInventory::AnswersControls() const {
  const auto* mover = GetComponent<PlayerMover>();
  return !mover || mover->AnswersControls();
}

void PlayerInventory::SpendElixir(int& count, const char* key) {
  --count;
  services().prefs().SetInt(key, count);
}

void PlayerInventory::UseArrow() {
  if (!AnswersControls()) return;
  _arrow = services().prefs().GetInt(CountArrow);
  if (_arrow <= 0) return;
  --_arrow;
  services().prefs().SetInt(CountArrow, _arrow);
  ChangeArrowValue.Raise(_arrow);
  if (auto* attack = GetComponent<PlayerAttack>()) attack->BowAttack();
}

EK_REGISTER(PlayerInventory)

}  // namespace ek
