/*
 * Makes UpgradeBow known to the registry as a kind of UpgradeWeapon.
 */
#include "game/shop/UpgradeBow.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(UpgradeBow, UpgradeWeapon)

}  // namespace ek
