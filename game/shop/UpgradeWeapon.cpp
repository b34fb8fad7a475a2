/*
 * Sells damage steps for coins. Start loads the price and fills the labels; each Upgrade reads
 * damage and coins from the preference store, checks both, writes the new pair and refreshes the
 * displays. Only the price is kept in memory between presses.
 */
#include "game/shop/UpgradeWeapon.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/shop/CoinsShop.h"

namespace ek {

void UpgradeWeapon::Bind(ClassBuilder<UpgradeWeapon>& b) {
  b.field("_maximumText", &UpgradeWeapon::_maximumText);
  b.field("_damageScoreWeaponName", &UpgradeWeapon::_damageScoreWeaponName);
  b.field("_priceUpgrade", &UpgradeWeapon::_priceUpgrade);
  b.field("_maxUpgradeCount", &UpgradeWeapon::_maxUpgradeCount);
  b.field("_coins", &UpgradeWeapon::_coins);
  b.field("_priceText", &UpgradeWeapon::_priceText);
  b.field("_currentDamage", &UpgradeWeapon::_currentDamage);
  b.state("_price", &UpgradeWeapon::_price);
  b.op("Upgrade", &UpgradeWeapon::Upgrade);
  b.op("UpgradeDisplay", &UpgradeWeapon::UpgradeDisplay);
  b.op("CloseButton", &UpgradeWeapon::CloseButton);
}

void UpgradeWeapon::Start() {
  CloseButton();
  _price = services().prefs().GetInt(_priceUpgrade);
  if (_priceText) _priceText->SetText(std::to_string(_price));
  UpgradeDisplay();
}

// Shows the maximum label and leaves the button alone; further presses are refused by the limit
// check in Upgrade.
void UpgradeWeapon::CloseButton() {
  if (services().prefs().GetInt(_damageScoreWeaponName) >= _maxUpgradeCount && _maximumText)
    _maximumText->SetActive(true);
}

void UpgradeWeapon::UpgradeDisplay() {
  if (_currentDamage) _currentDamage->SetText(std::to_string(services().prefs().GetInt(_damageScoreWeaponName)));
}

void UpgradeWeapon::Upgrade() {
  PreferenceStore& prefs = services().prefs();
  const int damage = prefs.GetInt(_damageScoreWeaponName);
  // With a limit of 10, damage 9 still buys the step to 10, and the next press ends here.
  if (damage >= _maxUpgradeCount) return;
  const int coins = prefs.GetInt(SaveCoins);
  if (coins < _price) return;
  // At price 20, 50 coins and damage 3 become 30 coins and damage 4.
  prefs.SetInts({{SaveCoins, coins - _price}, {_damageScoreWeaponName, damage + 1}});
  // The refreshes follow the write because they read the store again.
  if (_coins) _coins->ShowValue();
  UpgradeDisplay();
  CloseButton();
}

EK_REGISTER(UpgradeWeapon)

}  // namespace ek
