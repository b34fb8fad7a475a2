#pragma once
// SellerTrigger: remembers the seller's meeting place; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class SellerTrigger : public SaveKey {
  EK_COMPONENT(SellerTrigger)
};

}  // namespace ek
