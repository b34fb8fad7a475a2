#pragma once
// GreenElixir: the green elixir counter of the HUD.
#include "game/ui/InventoryDisplay.h"

namespace ek {

class GreenElixir : public InventoryDisplay {
  EK_COMPONENT(GreenElixir)
 protected:
  Event<int>& SourceOf(PlayerInventory& inventory) const override;
};

}  // namespace ek
