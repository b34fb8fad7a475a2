/*
 * Simulates a burst or a stream of particles in world space and keeps the live ones for a renderer
 * to read. Play wakes the component and emits the burst; Update then ages, moves and removes
 * particles, adds a loop's new ones and goes back to sleep once idle. Stop only ends emission, so
 * what is in the air finishes its life.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"

namespace ek {

void ParticleSystem::Bind(ClassBuilder<ParticleSystem>& b) {
  b.field("burst", &ParticleSystem::burst);
  b.field("lifetime", &ParticleSystem::lifetime);
  b.field("speed", &ParticleSystem::speed);
  b.field("gravity", &ParticleSystem::gravity);
  b.field("size", &ParticleSystem::size);
  b.field("loop", &ParticleSystem::loop);
  b.field("rate", &ParticleSystem::rate);
  b.field("playOnAwake", &ParticleSystem::playOnAwake);
  b.field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
  b.field("startColor", &ParticleSystem::startColor);
  b.field("endColor", &ParticleSystem::endColor);
  b.property("sprite", &ParticleSystem::spriteName, &ParticleSystem::SetSpriteName);
  b.field("endSize", &ParticleSystem::endSize);
  b.field("sortingOrder", &ParticleSystem::sortingOrder);
  b.getter("playCount", &ParticleSystem::playCount);
  b.getter("isPlaying", &ParticleSystem::isPlaying);
  b.op("Play", &ParticleSystem::Play);
  b.op("Stop", &ParticleSystem::Stop);
}

// Idle (not playing, nothing in the air) it sleeps: a goblin's sparks cost nothing per
// frame until he is hit.
void ParticleSystem::Awake() {
  if (playOnAwake) Play();
  else SetUpdateAsleep(true);
}

// Called again while particles are flying, it adds another burst to them and raises the count.
void ParticleSystem::Play() {
  SetUpdateAsleep(false);
  _isPlaying = true;
  ++_playCount;
  Emit(burst);
}

void ParticleSystem::Stop() { _isPlaying = false; }

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  if (!_particles) _particles = std::make_unique<std::vector<Particle>>();
  // Taken once per call: particles keep world positions and don't follow the object afterwards.
  const Vec2 origin = transform().position().xy();
  for (int i = 0; i < count; ++i) {
    const float angle = services().random.Range(0.0f, 6.2831853f);
    const float s = speed * services().random.Range(0.4f, 1.0f);
    _particles->push_back({origin, {std::cos(angle) * s, std::sin(angle) * s}, 0, lifetime * services().random.Range(0.7f, 1.0f)});
  }
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
          mix(startColor.a, endColor.a)};
}

// An endSize of zero or less keeps the size constant; otherwise size 1 and endSize 3 give 2 at
// half life.
float ParticleSystem::SizeAt(const Particle& p) const {
  if (endSize <= 0) return size;
  const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
  return size + (endSize - size) * t;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const {
  // Returned until the first Emit allocates the list, so callers need no null check.
  static const std::vector<Particle> none;
  return _particles ? *_particles : none;
}

void ParticleSystem::Update() {
  const float dt = time().deltaTime;
  if (_particles) {
    for (auto& p : *_particles) {
      p.age += dt;
      p.vel.y -= gravity * dt;
      p.pos += p.vel * dt;
    }
    std::erase_if(*_particles, [](const Particle& p) { return p.age >= p.life; });
  }
  if (_isPlaying && loop) {
    // The fraction carries over: at rate 30 and 1/60 s a frame the debt grows by 0.5, so every
    // second frame emits one particle.
    _emitDebt += rate * dt;
    const int n = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(n);
    Emit(n);
  } else if (_isPlaying && particles().empty()) {
    _isPlaying = false;
    if (destroyWhenDone) Destroy(&gameObject());
  }
  // A loop with nothing in the air still counts as playing and stays awake to build up its debt.
  if (!_isPlaying && particles().empty()) SetUpdateAsleep(true);
}

EK_REGISTER(ParticleSystem)

}  // namespace ek
