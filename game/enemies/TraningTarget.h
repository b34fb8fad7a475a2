#pragma once
// TraningTarget: a training dummy. Every hit sounds, bursts and raises HitEvent; it keeps no
// health and never breaks.
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class AudioSource;
class ParticleSystem;

class TraningTarget : public Component {
  EK_COMPONENT(TraningTarget)
 public:
  static void Bind(ClassBuilder<TraningTarget>& b);

  void TakeDamage();

  Event<> HitEvent;

  void Start() override;

 private:
  std::string _clip;
  ParticleSystem* _particle = nullptr;
  AudioSource* _source = nullptr;
};

}  // namespace ek
