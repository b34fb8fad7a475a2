/*
 * Matches exact, case-sensitive material names to the look their sprites are drawn with.
 */
#include "engine/render/Material.h"

namespace ek {

MaterialLook LookOfMaterial(std::string_view resourceName) {
  if (resourceName == "EnemyBlink" || resourceName == "PlayerBlink") return MaterialLook::WhiteFlash;
  return MaterialLook::Normal;
}

}  // namespace ek
