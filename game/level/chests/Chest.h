#pragma once
// Chest: opens when the player walks into its trigger area and, 1.2 s later, spills one
// reward picked at random from its templates. Nothing about it is saved by the chest itself;
// a task chest remembered as opened is shown open and empty (StayOpen).
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace ek {

class Animator;
class AudioSource;
class ParticleSystem;
class TriggerAction;

class Chest : public Component {
  EK_COMPONENT(Chest)
 public:
  static void Bind(ClassBuilder<Chest>& b);

  static constexpr const char* Action = "Action";
  static constexpr float SpawnSeconds = 1.2f;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Open already, with nothing left inside and nothing to open.
  void StayOpen();

 private:
  void OpenChest();
  void CoinsSpawn();  // delayed call: the reward comes out

  TriggerAction* _trigger = nullptr;
  std::string _useKeyClip;
  ParticleSystem* _particleBackGround = nullptr;
  Animator* _animator = nullptr;
  AudioSource* _source = nullptr;
  std::vector<Prefab> __reward;
  Weak<TriggerAction> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
