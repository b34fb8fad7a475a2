#pragma once
// CoinsDisplay: the level's coin counter on the HUD. Coins taken in the level are counted in
// memory and reach the saved total "Coins" only through Save, at the finish or at death.
// Save adds only what was taken since the previous Save, so finishing and then dying, or a
// second collider in the finish zone, never adds the same coins twice.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class Text;

class CoinsDisplay : public Component {
  EK_COMPONENT(CoinsDisplay)
 public:
  static void Bind(ClassBuilder<CoinsDisplay>& b);

  static constexpr const char* SaveCoins = "Coins";
  // The wallet of the scene now playing; null when it has none (callers then skip the step).
  static inline CoinsDisplay* Instance = nullptr;

  void TakeCoins();
  void Save();
  int coinsCount() const { return _coinsCount; }

  void Start() override;
  void OnDestroy() override;

 private:
  void ChangeCoinsValue();

  std::vector<Text*> _coinsText;
  int _coinsCount = 0;
  int _savedCount = 0;  // how much of _coinsCount the saved total already holds
};

}  // namespace ek
