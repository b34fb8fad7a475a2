#pragma once
// Forest: remembers a zone of the forest; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class Forest : public SaveKey {
  EK_COMPONENT(Forest)
};

}  // namespace ek
