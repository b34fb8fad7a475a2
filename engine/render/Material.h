#pragma once
// Materials by resource name, as sprite renderers carry them. "Default" draws the sprite as
// it is; the blink materials "EnemyBlink" and "PlayerBlink" draw its silhouette in white (a
// hit flash). An unknown name draws as "Default".
#include <string_view>

namespace ek {

enum class MaterialLook { Normal, WhiteFlash };

MaterialLook LookOfMaterial(std::string_view resourceName);

}  // namespace ek
