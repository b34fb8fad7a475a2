#pragma once
// BossEvent: the boss vanishes when its dialog ends, through its "Action" animation state.
#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class ChangeDialog;

class BossEvent : public Component {
  EK_COMPONENT(BossEvent)
 public:
  static void Bind(ClassBuilder<BossEvent>& b);

  static constexpr const char* Action = "Action";

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BossInvis();

  ChangeDialog* _finishDialog = nullptr;
  Animator* _animator = nullptr;
  Weak<ChangeDialog> _subscribed;  // where our handler is, so OnDisable removes it there
};

}  // namespace ek
