#include "game/player/Player.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMover.h"
#include "game/shop/CoinsDisplay.h"

namespace ek {

void Player::Bind(ClassBuilder<Player>& b) {
  b.field("_maxHealth", &Player::_maxHealth);
  b.state("_currentHealth", &Player::_currentHealth);
  b.state("_dieCount", &Player::_dieCount);
  b.state("_animator", &Player::_animator);
  b.state("IsDamage", &Player::IsDamage);
  b.op("TakeDamage", &Player::TakeDamage);
  b.op("TakeHealth", &Player::TakeHealth);
  b.op("StopTakeDamage", &Player::StopTakeDamage);
}

void Player::Start() {
  _animator = GetComponent<Animator>();
  _currentHealth = _maxHealth;
  _dieCount = engine().prefs().GetInt(DieCount);
  OnChangeHealth.Raise(_currentHealth, _maxHealth);
}

void Player::TakeDamage(int damage) {
  if (!IsDamage || _currentHealth <= 0) return;
  _currentHealth -= damage;
  HitEvent.Raise();
  if (_currentHealth <= 0) {
    _currentHealth = 0;
    Die();
    DieEvent.Raise();
  }
  OnChangeHealth.Raise(_currentHealth, _maxHealth);
}

void Player::TakeHealth() {
  if (_currentHealth < _maxHealth)
    _currentHealth = std::min(_currentHealth + kHealPerElixir, _maxHealth);
  else
    _currentHealth = _maxHealth;
  OnChangeHealth.Raise(_currentHealth, _maxHealth);
}

void Player::StopTakeDamage() { StartCoroutine(DamageController()); }

// Each routine runs its full 10 seconds: a second elixir does not extend the first one.
Routine Player::DamageController() {
  IsDamage = false;
  co_await WaitForSeconds(kInvulnerableSeconds);
  IsDamage = true;
}

void Player::Die() {
  if (_animator) _animator->Play(DiePlayer);
  StopMovement();
  if (auto* attack = GetComponent<PlayerAttack>()) attack->SetEnabled(false);
  SwitchToDefeatMusic();
  OpenDefeatPanel();
  SaveLevelCoins();
  ShowInterstiatAD();
  SetEnabled(false);
}

void Player::StopMovement() {
  auto* mover = GetComponent<PlayerMover>();
  if (!mover) return;
  mover->ResetVector();
  mover->SetEnabled(false);
}

// Every third death shows an advert; the counter lives in the store across runs.
void Player::ShowInterstiatAD() {
  PreferenceStore& prefs = engine().prefs();
  if (_dieCount < 2) {
    prefs.SetInt(DieCount, prefs.GetInt(DieCount) + 1);
    return;
  }
  prefs.SetInt(DieCount, 0);
  ShowDeathAdvert();
}

// Hook: ChangeGameSound::Instance->ChangeSound(1), the defeat tune played once.
// The music subsystem does not exist yet; this step is skipped until it does.
void Player::SwitchToDefeatMusic() {}

// Hook: DefeatPanel::Instance->ShowPanel(), which opens the defeat panel and hides the HUD
// buttons. Skipped until the level-end panels exist.
void Player::OpenDefeatPanel() {}

// The level's coins join the saved total; a level without a wallet saves nothing.
void Player::SaveLevelCoins() {
  if (CoinsDisplay::Instance) CoinsDisplay::Instance->Save();
}

// Hook: AdManager::Instance->ShowInterstitaAD(), the loaded interstitial advert.
// Skipped until the advert manager exists.
void Player::ShowDeathAdvert() {}

EK_REGISTER(Player)

}  // namespace ek
