/*
 * Start picks the camera, collects the layers and notes the camera's x; LateUpdate then hands each
 * layer the change in x since the last move.
 */
#include "game/level/scenery/ParallaxBackground.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"
#include "game/level/scenery/ParallaxLayer.h"

namespace ek {

void ParallaxBackground::Bind(ClassBuilder<ParallaxBackground>& b) {
  b.field("_camera", &ParallaxBackground::_camera);
  b.state("_lastCameraX", &ParallaxBackground::_lastCameraX);
}

void ParallaxBackground::Start() {
  if (!_camera)
    if (Camera* main = Camera::Main(scene())) _camera = &main->transform();
  // The layers are looked up once; a background does not gain layers during play.
  for (Transform* child : transform().children())
    if (auto* layer = child->gameObject().GetComponent<ParallaxLayer>()) _layers.push_back(layer);
  // Without this starting value, the first LateUpdate would take the camera's distance from x 0 as
  // a movement and shift the layers by it.
  if (_camera) _lastCameraX = _camera->position().x;
}

void ParallaxBackground::LateUpdate() {
  if (!_camera) return;
  const float x = _camera->position().x;
  if (x == _lastCameraX) return;
  // Previous minus current: a camera going from 10 to 12 gives -2, the sign ParallaxLayer::Move
  // expects.
  const float delta = _lastCameraX - x;
  _lastCameraX = x;
  for (ParallaxLayer* layer : _layers) layer->Move(delta);
}

EK_REGISTER(ParallaxBackground)

}  // namespace ek
