#pragma once
// ActionButton: turns a button into a toggle. A press switches it on (IsOnn) or off (IsOff);
// the first press after creation always switches on.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class ActionButton : public Component {
  EK_COMPONENT(ActionButton)
 public:
  static void Bind(ClassBuilder<ActionButton>& b);

  void UseButton();
  bool IsUseButton() const { return _isUseButton; }

  Event<> IsOnn;
  Event<> IsOff;

 private:
  bool _isUseButton = false;
};

}  // namespace ek
