#include "game/level/scenery/UiFollow.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"

namespace ek {

void UiFollow::Bind(ClassBuilder<UiFollow>& b) { b.field("_obgecttoFollow", &UiFollow::_obgecttoFollow); }

void UiFollow::Start() {
  // The camera replaces whatever the level set: a label always faces the camera that draws it.
  Camera* main = Camera::Main(scene());
  _obgecttoFollow = main ? &main->transform() : nullptr;
}

void UiFollow::Update() {
  if (!_obgecttoFollow) return;
  const Vec3 forward = transform().position() - _obgecttoFollow->position();
  if (forward.Length() == 0) return;  // no direction to face
  transform().SetEulerAngles(LookRotation(forward));
}

Vec3 UiFollow::LookRotation(Vec3 f) {
  constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
  const float yaw = std::atan2(f.x, f.z) * kRadToDeg;  // about the vertical axis
  const float pitch = -std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * kRadToDeg;
  return {pitch, yaw, 0};
}

EK_REGISTER(UiFollow)

}  // namespace ek
