#pragma once
// ArrowTrap: while the player is in its area it winds up for 2 s, shoots one arrow from its
// spawn point the way the trap faces, rests _spawnTime seconds and repeats. One cycle runs at
// a time, and a begun cycle always ends with its arrow, even after the player has left.
#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace ek {

class Animator;
class TriggerAction;

class ArrowTrap : public Component {
  EK_COMPONENT(ArrowTrap)
 public:
  static void Bind(ClassBuilder<ArrowTrap>& b);

  static constexpr const char* Action = "Action";
  static constexpr float WindUpSeconds = 2.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool IsCanShoot = false;  // the player is in the area

 private:
  void ShootAction();
  void ShootOff();
  void ShootOnn();
  Routine SpawnArrow();

  TriggerAction* _trigger = nullptr;
  Prefab _arrowTemplate;
  Transform* _spawnPoint = nullptr;
  float _spawnTime = 1;
  Animator* _animator = nullptr;
  bool _isShoot = true;  // no cycle runs
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
