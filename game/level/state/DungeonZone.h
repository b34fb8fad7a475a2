#pragma once
// DungeonZone: remembers a zone of the dungeon; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class DungeonZone : public SaveKey {
  EK_COMPONENT(DungeonZone)
};

}  // namespace ek
