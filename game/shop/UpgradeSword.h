#pragma once
// UpgradeSword: one step of sword damage at the forge. All behaviour is UpgradeWeapon's; the level data gives the keys and widgets.
#include "game/shop/UpgradeWeapon.h"

namespace ek {

class UpgradeSword : public UpgradeWeapon {
  EK_COMPONENT(UpgradeSword)
};

}  // namespace ek
