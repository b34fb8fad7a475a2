#pragma once
// PlayerArrow: sits on each fired arrow. On contact it damages an enemy or a box, strikes a
// training target or a lever, and ends with an effect; ground ends it too, and so does one
// second of flight. The flight itself comes from the arrow's template (a moving body).
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace ek {

class PlayerArrow : public Component {
  EK_COMPONENT(PlayerArrow)
 public:
  static void Bind(ClassBuilder<PlayerArrow>& b);

  static constexpr const char* ArrowDamage = "ArrowDamage";  // saved damage of one arrow
  static constexpr const char* GroundTag = "Ground";
  static constexpr float kLifeSeconds = 1;

  int damage() const { return _damage; }

  void Start() override;
  void OnTriggerEnter(Collider2D& other) override;

 private:
  // Spawns the effect where the arrow is and removes the arrow at the end of the frame.
  void DestroyArrow();

  Prefab _particle;
  int _damage = 0;
};

}  // namespace ek
