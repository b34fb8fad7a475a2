#include "game/shop/CoinsDisplay.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"

namespace ek {

void CoinsDisplay::Bind(ClassBuilder<CoinsDisplay>& b) {
  b.field("_coinsText", &CoinsDisplay::_coinsText);
  b.state("_coinsCount", &CoinsDisplay::_coinsCount);
  b.state("_savedCount", &CoinsDisplay::_savedCount);
  b.op("TakeCoins", &CoinsDisplay::TakeCoins);
  b.op("Save", &CoinsDisplay::Save);
}

// The texts keep what the level data gives them until the first coin.
void CoinsDisplay::Start() { Instance = this; }

void CoinsDisplay::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CoinsDisplay::TakeCoins() {
  ++_coinsCount;
  ChangeCoinsValue();
}

void CoinsDisplay::ChangeCoinsValue() {
  const std::string shown = std::to_string(_coinsCount);
  for (Text* text : _coinsText)
    if (text) text->SetText(shown);
}

void CoinsDisplay::Save() {
  PreferenceStore& prefs = services().prefs();
  const int unsaved = _coinsCount - _savedCount;
  // An absent key is created even when nothing was taken: the total then reads 0 for sure.
  if (!prefs.HasKey(SaveCoins)) prefs.SetInt(SaveCoins, unsaved);
  else prefs.SetInt(SaveCoins, prefs.GetInt(SaveCoins) + unsaved);
  _savedCount = _coinsCount;
}

EK_REGISTER(CoinsDisplay)

}  // namespace ek
