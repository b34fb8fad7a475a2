/*
 * Passes a clip set's name on to the Animator that Awake finds on the same object.
 */
#include "game/player/PlayerAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"

namespace ek {

void PlayerAnimation::Bind(ClassBuilder<PlayerAnimation>& b) { b.state("_animator", &PlayerAnimation::_animator); }

void PlayerAnimation::Awake() { _animator = GetComponent<Animator>(); }

void PlayerAnimation::SetAnimations(const std::string& set) {
  // Without an Animator, or before Awake, the request is dropped and not kept for later.
  if (_animator) _animator->SetClipSet(set);
}

EK_REGISTER(PlayerAnimation)

}  // namespace ek
