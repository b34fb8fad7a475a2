#pragma once
// HouseDoor: a door that a lever opens. It animates for 3 s, then vanishes and uncovers
// _trigger (what lay behind it).
#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class Lever;

class HouseDoor : public Component {
  EK_COMPONENT(HouseDoor)
 public:
  static void Bind(ClassBuilder<HouseDoor>& b);

  static constexpr float OpenSeconds = 3.0f;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void TryOpenDoor();
  void DoorTrigger();  // delayed call: the door has gone

  Lever* _lever = nullptr;
  GameObject* _trigger = nullptr;
  Animator* _animator = nullptr;
  Weak<Lever> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
