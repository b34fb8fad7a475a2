#pragma once
// BuyGreenElixir: green elixirs for sale. All behaviour is BuyInventory's; the level data gives the keys and widgets.
#include "game/shop/BuyInventory.h"

namespace ek {

class BuyGreenElixir : public BuyInventory {
  EK_COMPONENT(BuyGreenElixir)
};

}  // namespace ek
