#pragma once
// BuyArrow: arrows for sale. All behaviour is BuyInventory's; the level data gives the keys and widgets.
#include "game/shop/BuyInventory.h"

namespace ek {

class BuyArrow : public BuyInventory {
  EK_COMPONENT(BuyArrow)
};

}  // namespace ek
