#pragma once
// JumpObgect: gives its own body one fixed push as it starts, as a force that acts for one
// physics step (velocity change = force x step / mass): a spawned copy leaps out.
#include "engine/scene/Component.h"

namespace ek {

class Body;

class JumpObgect : public Component {
  EK_COMPONENT(JumpObgect)
 public:
  static void Bind(ClassBuilder<JumpObgect>& b);

  void Start() override;

 private:
  float _jumpForse = 1;
  Vec2 _jumpVector{0, 1};  // not normalised: its length scales the push too
  Body* _body = nullptr;
};

}  // namespace ek
