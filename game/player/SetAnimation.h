#pragma once
// SetAnimation: the player's animation sets, and the choice among them. A level starts with
// set 1 (the sword) once the sword has been taken for good (the saved key "Sword"), else with
// set 0 (bare-handed); TakeSword switches later.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class PlayerAnimation;

class SetAnimation : public Component {
  EK_COMPONENT(SetAnimation)
 public:
  static void Bind(ClassBuilder<SetAnimation>& b);

  // Gives the player the set at `index`; an index outside the list changes nothing.
  void ChangeAnimation(int index);

  void Start() override;

 private:
  std::vector<std::string> overrideController;  // clip set names: 0 bare-handed, 1 the sword, ...
  PlayerAnimation* _player = nullptr;
};

}  // namespace ek
