/*
 * Switches the listed objects on in OnEnable and off in OnDisable, through weak references renewed
 * at each enable.
 */
#include "game/ui/ControlsGroup.h"

#include "engine/scene/Registry.h"

namespace ek {

void ControlsGroup::Bind(ClassBuilder<ControlsGroup>& b) { b.field("_alongside", &ControlsGroup::_alongside); }

void ControlsGroup::OnEnable() {
  _members.assign(_alongside.begin(), _alongside.end());
  ShowAlongside(true);
}

void ControlsGroup::OnDisable() { ShowAlongside(false); }

void ControlsGroup::ShowAlongside(bool shown) {
  // A member destroyed since the last enable reads as null and is skipped.
  for (const Weak<GameObject>& member : _members)
    if (GameObject* object = member.get()) object->SetActive(shown);
}

EK_REGISTER(ControlsGroup)

}  // namespace ek
