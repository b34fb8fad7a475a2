#include "game/player/Player.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/flow/AdManager.h"
#include "game/flow/DefeatPanel.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMover.h"
#include "game/shop/CoinsDisplay.h"
#include "game/sound/ChangeGameSound.h"

namespace ek {

namespace {

// Health arithmetic in a wider type, held at the limits of int instead of overflowing.
int ClampToInt(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void Player::Bind(ClassBuilder<Player>& b) {
  b.field("_maxHealth", &Player::_maxHealth);
  b.state("_currentHealth", &Player::_currentHealth);
  b.state("_dieCount", &Player::_dieCount);
  b.state("_animator", &Player::_animator);
  b.state("IsDamage", &Player::IsDamage);
  b.state("IsDead", &Player::_isDead);
  b.op("TakeDamage", &Player::TakeDamage);
  b.op("TakeHealth", &Player::TakeHealth);
  b.op("StopTakeDamage", &Player::StopTakeDamage);
}

void Player::Start() {
  _animator = GetComponent<Animator>();
  _currentHealth = _maxHealth;
  _dieCount = services().prefs().GetInt(DieCount);
  OnChangeHealth.Raise(_currentHealth, _maxHealth);
}

void Player::TakeDamage(int damage) {
  if (!IsDamage || _isDead || _currentHealth <= 0) return;
  _currentHealth = ClampToInt(static_cast<long long>(_currentHealth) - damage);
  HitEvent.Raise();
  if (_currentHealth <= 0) {
    _currentHealth = 0;
    Die();
    DieEvent.Raise();
  }
  OnChangeHealth.Raise(_currentHealth, _maxHealth);
}

void Player::Update() {
  if (!_isDead && IsBelowLevel()) FallOutOfLevel();
}

bool Player::IsBelowLevel() const {
  const Camera* camera = Camera::Main(scene());
  if (!camera || camera->max.y <= camera->min.y) return false;
  return transform().position().y < camera->min.y - kFallBelowView;
}

void Player::FallOutOfLevel() {
  _currentHealth = 0;
  HitEvent.Raise();
  Die();
  DieEvent.Raise();
  OnChangeHealth.Raise(_currentHealth, _maxHealth);
}

void Player::TakeHealth() {
  if (_isDead) return;  // the death sequence has run: healing would let it run again
  if (_currentHealth < _maxHealth)
    _currentHealth = std::min(ClampToInt(static_cast<long long>(_currentHealth) + kHealPerElixir), _maxHealth);
  else
    _currentHealth = _maxHealth;
  OnChangeHealth.Raise(_currentHealth, _maxHealth);
}

void Player::RestoreHealth(int health) {
  if (_isDead) return;
  _currentHealth = std::clamp(health, 1, std::max(1, _maxHealth));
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
  _isDead = true;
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
  PreferenceStore& prefs = services().prefs();
  if (_dieCount < 2) {
    prefs.SetInt(DieCount, prefs.GetInt(DieCount) + 1);
    return;
  }
  prefs.SetInt(DieCount, 0);
  ShowDeathAdvert();
}

// The defeat tune, played once. A scene without a music player skips it.
void Player::SwitchToDefeatMusic() {
  if (ChangeGameSound::Instance) ChangeGameSound::Instance->ChangeSound(DefeatClip);
}

// Opens the defeat panel, which also hides the HUD buttons.
void Player::OpenDefeatPanel() {
  if (DefeatPanel::Instance) DefeatPanel::Instance->ShowPanel();
}

// The level's coins join the saved total; a level without a wallet saves nothing.
void Player::SaveLevelCoins() {
  if (CoinsDisplay::Instance) CoinsDisplay::Instance->Save();
}

// The prepared interstitial; nothing when it has not loaded or the scene has no AdManager.
void Player::ShowDeathAdvert() {
  if (AdManager::Instance) AdManager::Instance->ShowInterstitaAD();
}

EK_REGISTER(Player)

}  // namespace ek
