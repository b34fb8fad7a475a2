#pragma once
// ForgeTrigger: remembers the smith's meeting place; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class ForgeTrigger : public SaveKey {
  EK_COMPONENT(ForgeTrigger)
};

}  // namespace ek
