#pragma once
// BonusPlus: a hidden reward that appears when a dialog ends. The dialog's end calls
// TakeBonus (bind it to the dialog's finish, or call it by name).
#include "engine/scene/Component.h"

namespace ek {

class BonusPlus : public Component {
  EK_COMPONENT(BonusPlus)
 public:
  static void Bind(ClassBuilder<BonusPlus>& b);

  // Shows the reward; it stays shown.
  void TakeBonus();

 private:
  GameObject* _bonus = nullptr;
};

}  // namespace ek
