#pragma once
// A player to fight and enemies to fight it, built in code for the tests of moving enemies:
// the player is an object with a Player component (and, where a blow must find it, a
// collider on the "Player" layer); an enemy carries Animator, Enemy and EnemyController.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

namespace ek::test {
// Kept apart from the flow tests' helpers of the same names (there a reference to an object is
// the object, here the transform it stands on): one program, two meanings, so their own names.
inline namespace walker_kit {

inline std::vector<std::string> FightLayers() { return {"Default", "Ground", "Player", "Enemy"}; }

inline Value Ref(Component& c) { return Value(&c); }
inline Value Ref(GameObject& g) { return Value(&g.transform()); }
inline Value Refs(std::initializer_list<GameObject*> objects) {
  ValueList list;
  for (GameObject* g : objects) list.push_back(Value(&g->transform()));
  return Value(std::move(list));
}

struct EnemyRig {
  GameObject* object = nullptr;
  Animator* animator = nullptr;
  Enemy* enemy = nullptr;
  EnemyController* controller = nullptr;

  EnemyRig(TestWorld& w, const char* name, Vec3 at) {
    object = &w.Object(name, nullptr, at);
    object->SetTag("Enemy");
    object->SetLayer(w.scene->LayerIndex("Enemy"));
    animator = &object->AddComponent<Animator>();
    enemy = &object->AddComponent<Enemy>();
    controller = &object->AddComponent<EnemyController>();
    SetField(*enemy, "_maxHealth", 10);
  }
  Vec3 position() const { return object->transform().position(); }
  bool FacesLeft() const { return object->transform().eulerAngles() == Vec3(0, 180, 0); }
  bool Walks() const { return animator->GetBool("Walk"); }
};

// The attack animations an enemy starts, each with the game time of its start: a new one
// is written whenever the enemy's stored next attack time moves.
class SwingLog {
 public:
  SwingLog(TestWorld& w, Component& attacker) : _w(w), _attacker(attacker) {}
  void Sample(const Animator& animator) {
    const float next = *Registry::GetField(_attacker, "_nextAttackTime")->get<float>();
    if (next == _lastNext) return;
    _lastNext = next;
    states.push_back(animator.state());
    times.push_back(_w.engine.time.time);
  }
  // Runs frames for `seconds`, sampling after each.
  void Run(double seconds, const Animator& animator) {
    const double end = _w.engine.time.time + seconds - 1e-9;
    while (_w.engine.time.time < end) {
      _w.Frame();
      Sample(animator);
    }
  }
  std::vector<std::string> states;
  std::vector<double> times;

 private:
  TestWorld& _w;
  Component& _attacker;
  float _lastNext = 0;
};

}  // namespace walker_kit
}  // namespace ek::test
