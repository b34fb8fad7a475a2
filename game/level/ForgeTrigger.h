#pragma once
// ForgeTrigger: remembers the smith's meeting place; all behaviour is SaveKey's.
#include "game/level/SaveKey.h"

namespace ek {

class ForgeTrigger : public SaveKey {
  EK_COMPONENT(ForgeTrigger)
};

}  // namespace ek
