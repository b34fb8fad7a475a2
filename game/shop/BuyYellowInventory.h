#pragma once
// BuyYellowInventory: yellow elixirs for sale. All behaviour is BuyInventory's; the level data gives the keys and widgets.
#include "game/shop/BuyInventory.h"

namespace ek {

class BuyYellowInventory : public BuyInventory {
  EK_COMPONENT(BuyYellowInventory)
};

}  // namespace ek
