/*
 * Registers UpgradeSpear as a component derived from UpgradeWeapon and adds no code.
 */
#include "game/shop/UpgradeSpear.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(UpgradeSpear, UpgradeWeapon)

}  // namespace ek
