#pragma once
// ParticleSystem: a burst of tinted particles (hits, smoke, fire). Play() starts one emission.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class ParticleSystem : public Component {
  EK_COMPONENT(ParticleSystem)
 public:
  static void Bind(ClassBuilder<ParticleSystem>& b);
  void Play();
  void Stop();
  bool isPlaying() const { return _isPlaying; }
  int playCount() const { return _playCount; }

  void Awake() override;
  void Update() override;

  // Emission settings (level data).
  int burst = 12;             // particles per Play
  float lifetime = 0.6f;      // seconds
  float speed = 3;            // units per second, in random directions
  float gravity = 0;          // units per second squared, downward
  float size = 0.12f;         // units
  bool loop = false;          // keep emitting `rate` per second while playing
  float rate = 10;
  bool playOnAwake = false;
  bool destroyWhenDone = false;  // a one-shot effect object removes itself once its burst has faded
  Color startColor{1, 0.8f, 0.4f, 1};
  Color endColor{1, 0.2f, 0.1f, 0};
  // Drawing: each particle is the sprite frame `sprite` tinted by its colour, or a soft dot
  // when there is none; `endSize` is its size at the end of its life (0: keeps `size`).
  std::string sprite;
  float endSize = 0;
  int sortingOrder = 10;

  struct Particle { Vec2 pos, vel; float age, life; };
  const std::vector<Particle>& particles() const { return _particles; }
  // A particle's colour and size at its age.
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

 private:
  void Emit(int count);
  bool _isPlaying = false;
  int _playCount = 0;
  float _emitDebt = 0;
  std::vector<Particle> _particles;
};

}  // namespace ek
