#pragma once
// Bar: a fill that shows a health value as a fraction of its maximum. Subclasses only choose
// the source they follow.
#include "engine/scene/Component.h"

namespace ek {

class Image;

class Bar : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "Bar"; }
  static void Bind(ClassBuilder<Bar>& b);

  // A maximum of 0 (or less) has no meaningful fraction: the bar shows empty.
  static float FillFor(int currentHealth, int maxHealth);
  void ChangeHealth(int currentHealth, int maxHealth);

  Image* _healthSlider = nullptr;

 protected:
  Bar() = default;
};

}  // namespace ek
