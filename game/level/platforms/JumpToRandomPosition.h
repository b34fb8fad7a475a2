#pragma once
// JumpToRandomPosition: gives its own body one random push as it starts, as an impulse
// (velocity change = impulse / mass), drawn within the editor's ranges, ends included.
#include "engine/scene/Component.h"

namespace ek {

class Body;

class JumpToRandomPosition : public Component {
  EK_COMPONENT(JumpToRandomPosition)
 public:
  static void Bind(ClassBuilder<JumpToRandomPosition>& b);

  void Start() override;

 private:
  float _minX = -1, _maxX = 1;
  float _minY = 1, _maxY = 2;
  Vec2 _jumpVector{};  // the impulse drawn at the start
  Body* _body = nullptr;
  float _randomX = 0, _randomY = 0;
};

}  // namespace ek
