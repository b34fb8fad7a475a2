#pragma once
// CampFire: lit for good by a sword or spear strike. Its own key in the preference store
// remembers it across loads, and each campfire adds one to "TaskCampFire" exactly once.
// The campfire is lit exactly when this component is disabled.
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class Animator;

class CampFire : public Component {
  EK_COMPONENT(CampFire)
 public:
  static void Bind(ClassBuilder<CampFire>& b);

  static constexpr const char* TaskCampFire = "TaskCampFire";
  static constexpr const char* Fire = "Fire";

  // The strike: lights an unlit campfire; nothing on a lit one.
  void ChangeAnimation();
  bool IsLit() const { return !enabled(); }

  void Start() override;

 private:
  void RefresAnimation();
  void ShowFire();

  GameObject* _smock = nullptr;
  std::string _numberCampFire;
  Animator* _animator = nullptr;
};

}  // namespace ek
