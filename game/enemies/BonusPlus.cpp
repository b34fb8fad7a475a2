#include "game/enemies/BonusPlus.h"

#include "engine/data/Registry.h"

namespace ek {

void BonusPlus::Bind(ClassBuilder<BonusPlus>& b) {
  b.field("_bonus", &BonusPlus::_bonus);
  b.op("TakeBonus", &BonusPlus::TakeBonus);
}

void BonusPlus::TakeBonus() {
  if (_bonus) _bonus->SetActive(true);
}

EK_REGISTER(BonusPlus)

}  // namespace ek
