#pragma once
// BonusPlus: a hidden reward that appears when a dialog ends (the knight hands something
// over, say). It follows FinishDialog of its dialog; TakeBonus may also be called by name.
#include "engine/scene/GameObject.h"

namespace ek {

class ChangeDialog;

class BonusPlus : public Component {
  EK_COMPONENT(BonusPlus)
 public:
  static void Bind(ClassBuilder<BonusPlus>& b);

  // Shows the reward; it stays shown.
  void TakeBonus();

  void OnEnable() override;
  void OnDisable() override;

 private:
  GameObject* _bonus = nullptr;
  ChangeDialog* _dialog = nullptr;
  Weak<ChangeDialog> _subscribed;  // where our handler is, so OnDisable removes it there
};

}  // namespace ek
