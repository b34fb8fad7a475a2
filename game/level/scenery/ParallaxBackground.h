#pragma once
// ParallaxBackground: drives the parallax layers on its child objects from the main camera.
// In LateUpdate, in every frame in which the camera's x has changed, each child's
// ParallaxLayer moves by the camera's step, in the order of the children. Place it after the
// camera in the scene, so it sees the camera where this frame has put it.
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class ParallaxLayer;

class ParallaxBackground : public Component {
  EK_COMPONENT(ParallaxBackground)
 public:
  static void Bind(ClassBuilder<ParallaxBackground>& b);

  void Start() override;
  void LateUpdate() override;

 private:
  Transform* _camera = nullptr;  // the main camera unless the level names another
  std::vector<ParallaxLayer*> _layers;
  float _lastCameraX = 0;
};

}  // namespace ek
