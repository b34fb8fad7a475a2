/*
 * Sells one unit of a saved item for saved coins. Buy checks the limit and the balance against the
 * store, writes both new values, then has the labels and the player's inventory read the store
 * again, so the write has to come first.
 */
#include "game/shop/BuyInventory.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/core/CountText.h"
#include "game/player/PlayerInventory.h"
#include "game/shop/CoinsShop.h"

namespace ek {

void BuyInventory::Bind(ClassBuilder<BuyInventory>& b) {
  b.field("_coins", &BuyInventory::_coins);
  b.field("_nameInventory", &BuyInventory::_nameInventory);
  b.field("_priceInventory", &BuyInventory::_priceInventory);
  b.field("_maxCount", &BuyInventory::_maxCount);
  b.field("_scoreText", &BuyInventory::_scoreText);
  b.field("_priceText", &BuyInventory::_priceText);
  b.state("_price", &BuyInventory::_price);
  b.op("Buy", &BuyInventory::Buy);
  b.op("ChangeDisplayValue", &BuyInventory::ChangeDisplayValue);
}

void BuyInventory::Awake() {
  const PreferenceStore& prefs = services().prefs();
  // Buy charges this copy, so a price saved after Awake is not picked up here.
  _price = prefs.GetInt(_priceInventory);
  if (_priceText) _priceText->SetText(std::to_string(prefs.GetInt(_priceInventory)));
  ChangeDisplayValue();
}

void BuyInventory::ChangeDisplayValue() {
  if (_scoreText) _scoreText->SetText(CountOfMax(services().prefs().GetInt(_nameInventory), _maxCount));
}

void BuyInventory::Buy() {
  PreferenceStore& prefs = services().prefs();
  const int owned = prefs.GetInt(_nameInventory);
  if (owned >= _maxCount) return;
  const int coins = prefs.GetInt(SaveCoins);
  // A balance equal to the price is enough and leaves 0 coins.
  if (coins < _price) return;
  // Payment and item are written in one call: 10 coins, price 3 and 2 owned become 7 coins and 3
  // owned.
  prefs.SetInts({{SaveCoins, coins - _price}, {_nameInventory, owned + 1}});
  ChangeDisplayValue();
  if (_coins) _coins->ShowValue();
  DeliverToTheKnight();
}

// The stall stands in the level: what is bought is in the knight's hands, and on the HUD, at once.
void BuyInventory::DeliverToTheKnight() {
  if (auto* inventory = scene().FindObjectOfType<PlayerInventory>()) inventory->RefreshInventory();
}

EK_REGISTER(BuyInventory)

}  // namespace ek
