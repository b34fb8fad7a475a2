#pragma once
// BuyBlueElexir: blue elixirs for sale. All behaviour is BuyInventory's; the level data gives the keys and widgets.
#include "game/shop/BuyInventory.h"

namespace ek {

class BuyBlueElexir : public BuyInventory {
  EK_COMPONENT(BuyBlueElexir)
};

}  // namespace ek
