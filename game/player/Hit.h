#pragma once
// Hit: one melee strike of the sword or the spear, called by the attack animations. It
// searches a circle around the weapon point: every enemy found takes the weapon's damage,
// then one box, one lever, one training target and one campfire are struck, in that order.
// Abstract: DamageHit is the form placed in a level.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace ek {

class Transform;

class Hit : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "Hit"; }
  static void Bind(ClassBuilder<Hit>& b);

  // Saved-value keys of the weapon damages.
  static constexpr const char* SwordDamage = "SwordDamage";
  static constexpr const char* SpearDaamge = "SpearDamage";

  void DamageSword();
  void SpearDamage();

  int swordDamage() const { return _swordDamage; }
  int spearDamage() const { return _spearDamage; }

  void Start() override;

 protected:
  Hit() = default;

 private:
  void ReadDamages();
  void Damage(const Transform* point, float radius, int damage);
  void StrikeEnemies(Vec2 center, float radius, int damage);
  void StrikeBox(Vec2 center, float radius, int damage);
  void StrikeLever(Vec2 center, float radius);
  void StrikeTarget(Vec2 center, float radius);
  void StrikeCampFire(Vec2 center, float radius);

  Transform* _swordPoint = nullptr;
  Transform* _spearPoint = nullptr;
  float _swordRaius = 0.5f;
  float _spearRadius = 0.7f;
  LayerMask _whaIsEnemy;
  LayerMask _whatIsBonus;
  LayerMask _whatIsLaver;
  LayerMask _whatIsTraning;
  LayerMask _whatIsCampFire;
  int _swordDamage = 0;  // as last read from the store
  int _spearDamage = 0;
};

}  // namespace ek
