#pragma once
// TowerZone: remembers a zone of the tower; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class TowerZone : public SaveKey {
  EK_COMPONENT(TowerZone)
};

}  // namespace ek
