#pragma once
// PlayerAnimation: swaps the clips the player's animation state machine plays. The states and
// parameters stay; an animation set (a clip set of the knight's controller) gives other clips,
// the bare-handed knight's or the armed one's.
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class Animator;

class PlayerAnimation : public Component {
  EK_COMPONENT(PlayerAnimation)
 public:
  static void Bind(ClassBuilder<PlayerAnimation>& b);

  // From now on the states play the clips of `set`, keeping the current state and its time.
  void SetAnimations(const std::string& set);

  void Awake() override;

 private:
  Animator* _animator = nullptr;
};

}  // namespace ek
