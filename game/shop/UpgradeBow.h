#pragma once
// UpgradeBow: one step of arrow damage at the forge. All behaviour is UpgradeWeapon's; the level data gives the keys and widgets.
#include "game/shop/UpgradeWeapon.h"

namespace ek {

class UpgradeBow : public UpgradeWeapon {
  EK_COMPONENT(UpgradeBow)
};

}  // namespace ek
