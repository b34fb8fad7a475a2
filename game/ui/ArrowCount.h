#pragma once
// ArrowCount: the arrow counter of the HUD.
#include "game/ui/InventoryDisplay.h"

namespace ek {

class ArrowCount : public InventoryDisplay {
  EK_COMPONENT(ArrowCount)
 protected:
  Event<int>& SourceOf(PlayerInventory& inventory) const override;
};

}  // namespace ek
