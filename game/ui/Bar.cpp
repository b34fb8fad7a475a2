#include "game/ui/Bar.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"

namespace ek {

void Bar::Bind(ClassBuilder<Bar>& b) { b.field("_healthSlider", &Bar::_healthSlider); }

float Bar::FillFor(int currentHealth, int maxHealth) {
  if (maxHealth <= 0) return 0;
  return static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}

// The image shows fractions below 0 as empty and above 1 as full.
void Bar::ChangeHealth(int currentHealth, int maxHealth) {
  if (_healthSlider) _healthSlider->SetFillAmount(FillFor(currentHealth, maxHealth));
}

EK_REGISTER(Bar)

}  // namespace ek
