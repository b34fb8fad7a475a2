#pragma once
// UpgradeSpear: one step of spear damage at the forge. All behaviour is UpgradeWeapon's; the level data gives the keys and widgets.
#include "game/shop/UpgradeWeapon.h"

namespace ek {

class UpgradeSpear : public UpgradeWeapon {
  EK_COMPONENT(UpgradeSpear)
};

}  // namespace ek
