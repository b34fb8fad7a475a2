#pragma once
// SceneSwitcher: lets level data ask for another scene, e.g. a menu button bound to
// `Load` with the build index as its argument. The load runs in the background and the new
// scene takes over at the end of a frame.
#include "engine/scene/Component.h"

namespace ek {

class SceneSwitcher : public Component {
  EK_COMPONENT(SceneSwitcher)
 public:
  static void Bind(ClassBuilder<SceneSwitcher>& b);
  void Load(int buildIndex);
  void Reload();
};

}  // namespace ek
