#pragma once
// ParallaxLayer: one picture layer of a scrolling background. It follows parallaxFactor of the
// camera's horizontal movement: 0 keeps it fixed in the world, 1 moves it with the camera.
#include "engine/scene/Component.h"

namespace ek {

class ParallaxLayer : public Component {
  EK_COMPONENT(ParallaxLayer)
 public:
  static void Bind(ClassBuilder<ParallaxLayer>& b);

  // `delta` is the camera's previous x minus its current x.
  void Move(float delta);

  float parallaxFactor = 0.5f;
};

}  // namespace ek
