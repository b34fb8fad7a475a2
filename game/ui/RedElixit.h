#pragma once
// RedElixit: the red elixir counter of the HUD.
#include "game/ui/InventoryDisplay.h"

namespace ek {

class RedElixit : public InventoryDisplay {
  EK_COMPONENT(RedElixit)
 protected:
  Event<int>& SourceOf(PlayerInventory& inventory) const override;
};

}  // namespace ek
