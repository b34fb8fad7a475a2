#pragma once
// TriggerAction: a trigger area that tells level mechanics the player has come near. A
// collider whose own object carries Player raises the event, and so does one tagged "Box"
// (both, for an object that is both). It keeps no state: every collider is a contact of its
// own, and enters are not paired with exits.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class TriggerAction : public Component {
  EK_COMPONENT(TriggerAction)
 public:
  static void Bind(ClassBuilder<TriggerAction>& b);

  static constexpr const char* BoxTag = "Box";

  Event<> PlayerEnter;
  Event<> PlayerExit;

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;

 private:
  // How many times a contact with `other` counts: once for a Player, once for the tag "Box".
  static int Counted(const Collider2D& other);
};

}  // namespace ek
