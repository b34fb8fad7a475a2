#pragma once
// BonusSmall: a box's sounds and particles, and the reward it drops when it breaks.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace ek {

class AudioSource;
class Box;
class ParticleSystem;

class BonusSmall : public Component {
  EK_COMPONENT(BonusSmall)
 public:
  static void Bind(ClassBuilder<BonusSmall>& b);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Damage();
  void Die();

  Box* _bonus = nullptr;
  Prefab _reward;
  std::string _clip;
  std::string _hitClip;
  ParticleSystem* _hitParticle = nullptr;
  AudioSource* _source = nullptr;
  Weak<Box> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
