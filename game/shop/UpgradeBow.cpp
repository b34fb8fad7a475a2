/*
 * Registers UpgradeBow as a component derived from UpgradeWeapon and adds no code.
 */
#include "game/shop/UpgradeBow.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(UpgradeBow, UpgradeWeapon)

}  // namespace ek
