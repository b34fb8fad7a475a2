#include "game/player/PlayerArrow.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/enemies/Box.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TraningTarget.h"
#include "game/level/triggers/Lever.h"

namespace ek {

void PlayerArrow::Bind(ClassBuilder<PlayerArrow>& b) {
  b.field("_particle", &PlayerArrow::_particle);
  b.state("_damage", &PlayerArrow::_damage);
  b.op("DestroyArrow", &PlayerArrow::DestroyArrow);
}

void PlayerArrow::Start() {
  _damage = services().prefs().GetInt(ArrowDamage);
  Invoke("DestroyArrow", kLifeSeconds);
}

// Every matching test acts: an object that is both an enemy and a box takes two hits, and
// each ending spawns its own effect (the arrow goes only at the end of the frame).
void PlayerArrow::OnTriggerEnter(Collider2D& other) {
  GameObject& touched = other.gameObject();
  if (auto* enemy = touched.GetComponent<Enemy>()) {
    enemy->TakeDamage(_damage);
    DestroyArrow();
  }
  if (auto* box = touched.GetComponent<Box>()) {
    box->TakeDamage(_damage);
    DestroyArrow();
  }
  if (auto* target = touched.GetComponent<TraningTarget>()) {
    target->TakeDamage();
    DestroyArrow();
  }
  if (auto* lever = touched.GetComponent<Lever>()) {
    lever->TryUseLever();
    DestroyArrow();
  }
  if (touched.CompareTag(GroundTag)) DestroyArrow();
}

void PlayerArrow::DestroyArrow() {
  if (_particle.valid()) Instantiate(_particle, transform().position(), {0, 0, 0});
  Destroy(&gameObject());
}

EK_REGISTER(PlayerArrow)

}  // namespace ek
