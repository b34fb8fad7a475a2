/*
 * Passes a component's requests on to the scene of its object, reached through _gameObject, which
 * must be set first. Enabling and sleeping change a flag here and then tell the scene. Routines
 * and delayed calls are kept by the scene, under this component and with the current game time and
 * frame count.
 */
#include "engine/scene/Component.h"

#include "engine/scene/DelayedCalls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace ek {

Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }
Services& Component::services() const { return scene().services(); }
// Asked for, not kept: a level holds many thousands of components.
Time& Component::time() const { return services().time; }

void Component::SetEnabled(bool enabled) {
  // An unchanged value returns early, so the scene hears only of real changes, after the flag is
  // written.
  if (_enabled == enabled) return;
  _enabled = enabled;
  scene().OnSetEnabled(*this, enabled);
}

void Component::SetUpdateAsleep(bool asleep) {
  if (_updateAsleep == asleep) return;
  _updateAsleep = asleep;
  scene().OnUpdateAsleep(*this, asleep);
}

bool Component::isActiveAndEnabled() const { return _enabled && !_destroyed && _gameObject->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  return scene().routines().Start(*this, std::move(routine), time().time, time().frameCount);
}
void Component::StopCoroutine(RoutineId id) { scene().routines().Stop(id); }
void Component::StopAllCoroutines() { scene().routines().StopAllOf(*this); }

void Component::Invoke(std::string_view operation, float delay) {
  if (_destroyed) return;
  // Due in absolute game time: delay 3 asked at time 12 gives 15. The 0 is the interval of a call
  // that does not repeat.
  scene().delayedCalls().Add(*this, operation, time().time + delay, 0, time().frameCount);
}
void Component::InvokeRepeating(std::string_view operation, float delay, float interval) {
  if (_destroyed) return;
  // An interval of zero or less becomes one fixed step, as 0 would mean a single call.
  scene().delayedCalls().Add(*this, operation, time().time + delay, interval > 0 ? interval : Time::kFixedStep,
                             time().frameCount);
}
void Component::CancelInvoke(std::string_view operation) { scene().delayedCalls().Cancel(*this, operation); }
void Component::CancelInvoke() { scene().delayedCalls().Cancel(*this, ""); }
bool Component::IsInvoking(std::string_view operation) const { return scene().delayedCalls().IsPending(*this, operation); }

void Component::Destroy(GameObject* object, float delay) {
  // Null is ignored; the object's own scene destroys it.
  if (object) object->scene().Destroy(*object, delay);
}

}  // namespace ek
