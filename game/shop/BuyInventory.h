#pragma once
// BuyInventory: one item for sale on the shop screen, bound to its buy button. The owned count
// and the price live in the preference store under keys the level data names; a purchase takes
// the price from "Coins" and adds one to the count as a single write, so a crash in the middle
// can neither take the coins without the item nor give the item for nothing. Subclasses only
// name the item.
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class CoinsShop;
class Text;

class BuyInventory : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "BuyInventory"; }
  static void Bind(ClassBuilder<BuyInventory>& b);

  static constexpr const char* SaveCoins = "Coins";
  static constexpr const char* CountFormat = "{0} / {1}";

  // Refused silently at the limit or when the coins do not reach the price.
  void Buy();

  void Awake() override;

 protected:
  BuyInventory() = default;

 private:
  void ChangeDisplayValue();
  void DeliverToTheKnight();

  CoinsShop* _coins = nullptr;
  std::string _nameInventory;
  std::string _priceInventory;
  int _maxCount = 0;
  Text* _scoreText = nullptr;
  Text* _priceText = nullptr;
  int _price = 0;  // read once: a price changed while the shop is open is charged next time
};

}  // namespace ek
