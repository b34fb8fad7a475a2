#pragma once
// Rock: a falling rock. Meeting the player hurts it by _damage and breaks the rock; meeting
// anything tagged "Ground" breaks it too; every other contact is ignored. Breaking leaves a
// burst where the rock was and destroys the rock.
#include "engine/scene/Component.h"
#include "engine/scene/Value.h"

namespace ek {

class Rock : public Component {
  EK_COMPONENT(Rock)
 public:
  static void Bind(ClassBuilder<Rock>& b);

  static constexpr const char* GroundTag = "Ground";

  void OnTriggerEnter(Collider2D& other) override;

 private:
  void DestroyObgect();

  int _damage = 10;
  Prefab _particle;
  // Set by the first break: contacts recorded in the same physics step (the player's second
  // collider, the ground beneath) find the rock already broken and neither hurt nor burst again.
  bool _broken = false;
};

}  // namespace ek
