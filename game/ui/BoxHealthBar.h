#pragma once
// BoxHealthBar: a breakable box's health as a fill.
#include "engine/scene/GameObject.h"
#include "game/ui/Bar.h"

namespace ek {

class Box;

class BoxHealthBar : public Bar {
  EK_COMPONENT(BoxHealthBar)
 public:
  static void Bind(ClassBuilder<BoxHealthBar>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Box* _box = nullptr;
  Weak<Box> _subscribed;  // where the handler is, so OnDisable removes it there
};

}  // namespace ek
