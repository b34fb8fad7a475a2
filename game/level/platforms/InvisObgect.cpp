/*
 * Runs one timed coroutine per player touch, which plays the two animations and switches the box
 * collider of the first child off and on.
 */
#include "game/level/platforms/InvisObgect.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void InvisObgect::Bind(ClassBuilder<InvisObgect>& b) {
  b.field("_animator", &InvisObgect::_animator);
  b.field("_timeBeatwinInvis", &InvisObgect::_timeBeatwinInvis);
}

void InvisObgect::OnTriggerEnter(Collider2D& other) {
  if (other.gameObject().GetComponent<Player>()) StartCoroutine(PlatformController());
}

// With the default 0.5 s, the fade-out starts at 0 s, the collider goes off at 0.5 s, the fade-in
// starts at 3.5 s and the collider is back at 4 s.
Routine InvisObgect::PlatformController() {
  if (_animator) _animator->Play(InvisOnn);
  co_await WaitForSeconds(_timeBeatwinInvis);
  SetStandingColliderEnabled(false);
  co_await WaitForSeconds(OpenSeconds);
  if (_animator) _animator->Play(InvisOff);
  co_await WaitForSeconds(_timeBeatwinInvis);
  SetStandingColliderEnabled(true);
}

void InvisObgect::SetStandingColliderEnabled(bool enabled) {
  // Child order matters: a box collider on a later child is not touched.
  Transform* first = transform().GetChild(0);
  if (!first) return;
  if (auto* box = first->gameObject().GetComponent<BoxCollider>()) box->SetEnabled(enabled);
}

EK_REGISTER(InvisObgect)

}  // namespace ek
