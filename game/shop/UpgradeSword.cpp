/*
 * Registers UpgradeSword as a component derived from UpgradeWeapon and adds no code.
 */
#include "game/shop/UpgradeSword.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(UpgradeSword, UpgradeWeapon)

}  // namespace ek
