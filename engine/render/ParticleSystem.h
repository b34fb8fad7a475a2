#pragma once
// ParticleSystem: a burst of tinted particles (hits, smoke, fire). Play() starts one emission.
#include <memory>
#include <string>
#include <vector>

#include "engine/compat/InternedName.h"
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
  float rate = 10;            // while looping, per second
  Color startColor{1, 0.8f, 0.4f, 1};
  Color endColor{1, 0.2f, 0.1f, 0};
  // Drawing: each particle is the sprite frame `sprite` tinted by its colour, or a soft dot
  // when there is none; `endSize` is its size at the end of its life (0: keeps `size`).
  InternedName sprite;  // a kept copy: every goblin's sparks name the same frame
  float endSize = 0;
  int sortingOrder = 10;
  bool loop = false;          // keep emitting `rate` per second while playing
  bool playOnAwake = false;
  bool destroyWhenDone = false;  // a one-shot effect object removes itself once its burst has faded

  struct Particle { Vec2 pos, vel; float age, life; };
  const std::vector<Particle>& particles() const;
  // A particle's colour and size at its age.
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

 private:
  void Emit(int count);
  const std::string& spriteName() const { return sprite.str(); }
  void SetSpriteName(const std::string& name) { sprite = name; }
  bool _isPlaying = false;
  int _playCount = 0;
  float _emitDebt = 0;
  // Made on the first emission: most systems of a level (a goblin's hit sparks) never play.
  std::unique_ptr<std::vector<Particle>> _particles;
};

}  // namespace ek
