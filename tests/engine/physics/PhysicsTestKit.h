#pragma once
// Small builders shared by the physics tests: bodies and colliders in a TestWorld, a probe that
// writes down trigger moments, and stepping by whole physics steps.
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace ek::test {

// Writes "Self.Enter(Other)" / "Self.Exit(Other)" into a shared log.
class TriggerProbe : public Component {
  EK_COMPONENT(TriggerProbe)
 public:
  explicit TriggerProbe(std::vector<std::string>* log = nullptr) : _log(log) {}
  void OnTriggerEnter(Collider2D& other) override { Write("Enter", other); }
  void OnTriggerExit(Collider2D& other) override { Write("Exit", other); }

 private:
  void Write(const char* what, Collider2D& other) {
    if (_log) _log->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
  }
  std::vector<std::string>* _log;
};

// Counts the physics steps of the running scene.
class StepCounter : public Component {
  EK_COMPONENT(StepCounter)
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

inline Body& AddBody(GameObject& g, BodyType type, float gravityScale = 1) {
  Body& b = g.AddComponent<Body>();
  b.SetBodyType(type);
  b.SetGravityScale(gravityScale);
  return b;
}

inline BoxCollider& AddBox(GameObject& g, Vec2 size, bool trigger = false, Vec2 offset = {}) {
  BoxCollider& c = g.AddComponent<BoxCollider>();
  c.SetSize(size);
  c.SetIsTrigger(trigger);
  c.SetOffset(offset);
  return c;
}

inline CircleCollider& AddCircle(GameObject& g, float radius, bool trigger = false) {
  CircleCollider& c = g.AddComponent<CircleCollider>();
  c.SetRadius(radius);
  c.SetIsTrigger(trigger);
  return c;
}

// Runs frames until `n` more physics steps have run (a 1/60 s frame holds zero or one).
inline void Steps(TestWorld& w, StepCounter& counter, int n) {
  const int end = counter.steps + n;
  while (counter.steps < end) w.Frame();
}

inline std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> out;
  for (const Collider2D* c : colliders) out.push_back(c->gameObject().name());
  return out;
}

inline bool FoundAt(TestWorld& w, Vec2 point, const std::string& name, LayerMask mask = {~0u}) {
  for (Collider2D* c : w.scene->System<PhysicsWorld>().OverlapCircle(point, 0.05f, mask))
    if (c->gameObject().name() == name) return true;
  return false;
}

}  // namespace ek::test
