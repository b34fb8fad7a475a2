#pragma once
// EnemyEvents: turns an enemy's hits and death into sound and particles, drops its reward
// where it died and lets the body fall while the death animation plays.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace ek {

class AudioSource;
class Body;
class Enemy;
class ParticleSystem;

class EnemyEvents : public Component {
  EK_COMPONENT(EnemyEvents)
 public:
  static void Bind(ClassBuilder<EnemyEvents>& b);
  EnemyEvents();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Hit();
  void Die();

  Enemy* _enemy = nullptr;
  // Clip names are few and every enemy holds two: interned.
  const std::string& hitClip() const { return *_hitClip; }
  void SetHitClip(std::string clip);
  const std::string& dieClip() const { return *_dieClip; }
  void SetDieClip(std::string clip);

  const std::string* _hitClip;
  const std::string* _dieClip;
  ParticleSystem* _hitParticle = nullptr;
  Prefab _reward;
  AudioSource* _source = nullptr;
  Body* _rb = nullptr;
  Weak<Enemy> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
