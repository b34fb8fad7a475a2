#pragma once
// DestroyKey: wipes everything the game remembers (progress, coins and settings included);
// the next StartParamets seeds the first-run values again. A control or an animation in the
// level calls KeyDestroy.
#include "engine/scene/Component.h"

namespace ek {

class DestroyKey : public Component {
  EK_COMPONENT(DestroyKey)
 public:
  static void Bind(ClassBuilder<DestroyKey>& b);

  void KeyDestroy();
};

}  // namespace ek
