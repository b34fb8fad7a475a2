#pragma once
// UpgradeWeapon: one weapon upgrade on the forge screen, bound to its upgrade button. Each
// upgrade raises the weapon's saved damage by 1 at an unchanging price until the damage
// reaches the limit, where the maximum label shows for good. The coins and the damage change
// in one write. Subclasses only name the weapon.
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class CoinsShop;
class GameObject;
class Text;

class UpgradeWeapon : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "UpgradeWeapon"; }
  static void Bind(ClassBuilder<UpgradeWeapon>& b);

  static constexpr const char* SaveCoins = "Coins";

  // Refused silently at the limit or when the coins do not reach the price.
  void Upgrade();

  void Start() override;

 protected:
  UpgradeWeapon() = default;

 private:
  void UpgradeDisplay();
  void CloseButton();

  GameObject* _maximumText = nullptr;
  std::string _damageScoreWeaponName;
  std::string _priceUpgrade;
  int _maxUpgradeCount = 0;  // compared with the damage itself, not with upgrades made
  CoinsShop* _coins = nullptr;
  Text* _priceText = nullptr;
  Text* _currentDamage = nullptr;
  int _price = 0;
};

}  // namespace ek
