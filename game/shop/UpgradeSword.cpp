/*
 * Makes UpgradeSword known to the registry as a kind of UpgradeWeapon.
 */
#include "game/shop/UpgradeSword.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(UpgradeSword, UpgradeWeapon)

}  // namespace ek
