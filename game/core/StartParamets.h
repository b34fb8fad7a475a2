#pragma once
// StartParamets: writes the saved values' first-run defaults, once, before its first frame.
// The key "NewGame" guards it: once that key exists, nothing is written again (until every
// key is deleted). Place it in the first scene, before any shop or level reads a default.
#include "engine/scene/Component.h"

namespace ek {

class StartParamets : public Component {
  EK_COMPONENT(StartParamets)
 public:
  static void Bind(ClassBuilder<StartParamets>&) {}

  // The keys this component seeds (the key strings are also what the other components use).
  static constexpr const char* Health = "PlayerHealth";
  static constexpr const char* Coins = "Coins";
  static constexpr const char* CountArrow = "CountArrow";
  static constexpr const char* MaxArrow = "MaxArrow";
  static constexpr const char* SwordDamage = "SwordDamage";
  static constexpr const char* SwordPriceUpgrade = "SwordPriceUpgrade";
  static constexpr const char* SpearDamage = "SpearDamage";
  static constexpr const char* SpearPriceUpgrade = "SpearPriceUpgrade";
  static constexpr const char* ArrowDamage = "ArrowDamage";
  static constexpr const char* PriceSpear = "PriceSpear";
  static constexpr const char* PriceBow = "PriceBow";
  static constexpr const char* BowPriceUpgrade = "BowPriceUpgrade";
  static constexpr const char* SoundValue = "SoundValue";
  static constexpr const char* Arrow = "Arrow";
  static constexpr const char* PriceArrow = "PriceArrow";
  static constexpr const char* RedElixir = "RedElixir";
  static constexpr const char* PriceRedElixir = "PriceRedElixir";
  static constexpr const char* GreenElixir = "GreenElixir";
  static constexpr const char* PriceGrrenElixir = "PriceGreenElixir";
  static constexpr const char* BlueElexir = "BlueElexir";
  static constexpr const char* PriceBlueElexir = "PriceBlueElexir";
  static constexpr const char* YellowElexir = "YellowElexir";
  static constexpr const char* PriceYellowElexir = "PriceYellowElexir";
  static constexpr const char* RestartCount = "RestartCount";

  void Start() override;
};

}  // namespace ek
