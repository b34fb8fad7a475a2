#include "game/level/triggers/TriggerAction.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "game/player/Player.h"

namespace ek {

void TriggerAction::Bind(ClassBuilder<TriggerAction>&) {}

int TriggerAction::Counted(const Collider2D& other) {
  // Only the collider's own object is looked at, never its parents or children.
  const GameObject& object = other.gameObject();
  return (object.GetComponent<Player>() ? 1 : 0) + (object.CompareTag(BoxTag) ? 1 : 0);
}

void TriggerAction::OnTriggerEnter(Collider2D& other) {
  for (int i = Counted(other); i > 0; --i) PlayerEnter.Raise();
}

void TriggerAction::OnTriggerExit(Collider2D& other) {
  for (int i = Counted(other); i > 0; --i) PlayerExit.Raise();
}

EK_REGISTER(TriggerAction)

}  // namespace ek
