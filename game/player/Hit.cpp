#include "game/player/Hit.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/enemies/Box.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TraningTarget.h"
#include "game/level/chests/CampFire.h"
#include "game/level/triggers/Lever.h"

namespace ek {

namespace {
// The component of kind T on the object of the first collider in the circle, if any.
template <class T>
T* FirstInCircle(Scene& scene, Vec2 center, float radius, LayerMask mask) {
  Collider2D* found = Physics2D::OverlapCircle(scene, center, radius, mask);
  return found ? found->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void Hit::Bind(ClassBuilder<Hit>& b) {
  b.field("_swordPoint", &Hit::_swordPoint);
  b.field("_spearPoint", &Hit::_spearPoint);
  b.field("_swordRaius", &Hit::_swordRaius);
  b.field("_spearRadius", &Hit::_spearRadius);
  b.field("_whaIsEnemy", &Hit::_whaIsEnemy);
  b.field("_whatIsBonus", &Hit::_whatIsBonus);
  b.field("_whatIsLaver", &Hit::_whatIsLaver);
  b.field("_whatIsTraning", &Hit::_whatIsTraning);
  b.field("_whatIsCampFire", &Hit::_whatIsCampFire);
  b.state("_swordDamage", &Hit::_swordDamage);
  b.state("_spearDamage", &Hit::_spearDamage);
  b.op("DamageSword", &Hit::DamageSword);
  b.op("SpearDamage", &Hit::SpearDamage);
}

void Hit::Start() { ReadDamages(); }

// Read at every strike: an upgrade paid for at the forge strikes harder in the same visit.
void Hit::ReadDamages() {
  const PreferenceStore& prefs = services().prefs();
  _swordDamage = prefs.GetInt(SwordDamage);
  _spearDamage = prefs.GetInt(SpearDaamge);
}

void Hit::DamageSword() {
  ReadDamages();
  Damage(_swordPoint, _swordRaius, _swordDamage);
}

void Hit::SpearDamage() {
  ReadDamages();
  Damage(_spearPoint, _spearRadius, _spearDamage);
}

// Every enemy in the circle is hit; of the other kinds only the first one found is struck.
// Each callee has finished before the next search starts.
void Hit::Damage(const Transform* point, float radius, int damage) {
  if (!point) return;
  const Vec2 center = point->position().xy();
  StrikeEnemies(center, radius, damage);
  StrikeBox(center, radius, damage);
  StrikeLever(center, radius);
  StrikeTarget(center, radius);
  StrikeCampFire(center, radius);
}

// An enemy with two colliders in the circle is hit twice.
void Hit::StrikeEnemies(Vec2 center, float radius, int damage) {
  for (Collider2D* found : Physics2D::OverlapCircleAll(scene(), center, radius, _whaIsEnemy))
    if (auto* enemy = found->gameObject().GetComponent<Enemy>()) enemy->TakeDamage(damage);
}

void Hit::StrikeBox(Vec2 center, float radius, int damage) {
  if (auto* box = FirstInCircle<Box>(scene(), center, radius, _whatIsBonus)) box->TakeDamage(damage);
}

void Hit::StrikeLever(Vec2 center, float radius) {
  if (auto* lever = FirstInCircle<Lever>(scene(), center, radius, _whatIsLaver)) lever->TryUseLever();
}

void Hit::StrikeTarget(Vec2 center, float radius) {
  if (auto* target = FirstInCircle<TraningTarget>(scene(), center, radius, _whatIsTraning)) target->TakeDamage();
}

void Hit::StrikeCampFire(Vec2 center, float radius) {
  if (auto* fire = FirstInCircle<CampFire>(scene(), center, radius, _whatIsCampFire)) fire->ChangeAnimation();
}

EK_REGISTER(Hit)

}  // namespace ek
