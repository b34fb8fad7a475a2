#pragma once
// BuyRedElixir: red elixirs for sale. All behaviour is BuyInventory's; the level data gives the keys and widgets.
#include "game/shop/BuyInventory.h"

namespace ek {

class BuyRedElixir : public BuyInventory {
  EK_COMPONENT(BuyRedElixir)
};

}  // namespace ek
