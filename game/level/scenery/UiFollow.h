#pragma once
// UiFollow: keeps a label in the world (a world-space text or image) turned towards the main
// camera, with the world's up as up.
#include "engine/scene/Component.h"

namespace ek {

class UiFollow : public Component {
  EK_COMPONENT(UiFollow)
 public:
  static void Bind(ClassBuilder<UiFollow>& b);

  void Start() override;
  void Update() override;

  // Euler angles (degrees) of the rotation whose forward axis is `forward`, up the world's up.
  static Vec3 LookRotation(Vec3 forward);

 private:
  Transform* _obgecttoFollow = nullptr;  // the main camera, taken before the first frame
};

}  // namespace ek
