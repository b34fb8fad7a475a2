#include "engine/ui/Button.h"

#include "engine/scene/Registry.h"
#include "engine/services/Services.h"
#include "engine/ui/WidgetRoster.h"

namespace ek {

void Button::Bind(ClassBuilder<Button>& b) {
  b.field("interactable", &Button::_interactable);
  b.field("onClick", &Button::_onClick);
  b.field("sprite", &Button::_sprite);
  b.field("pressedSprite", &Button::_pressedSprite);
  b.field("disabledSprite", &Button::_disabledSprite);
  b.field("touchPadding", &Button::_touchPadding);
  // The names stand in the order of ButtonPressOn: Release, then Down.
  b.enumField("pressOn", &Button::_pressOn, {"release", "down"});
  b.op("Press", static_cast<void (Button::*)()>(&Button::PressFromBinding));
}

// The roster holds only buttons that could be pressed: enabled on an active object.
void Button::OnEnable() { scene().System<WidgetRoster>().Add(*this); }

void Button::OnDisable() { scene().System<WidgetRoster>().Remove(*this); }

// Drops the result, since the bound operation is registered as returning nothing.
void Button::PressFromBinding() { Press(); }

bool Button::Press() {
  if (!_interactable || !isActiveAndEnabled()) return false;
  if (const auto& told = services().buttonPressed) told(gameObject().Path());
  // A copy: a bound call may change the bindings.
  const Calls calls = _onClick;
  for (const CallBinding& call : calls)
    if (call.target && !call.target->IsDestroyed()) Registry::Call(*call.target, call.operation, call.arg);
  Clicked.Raise();
  return true;
}

EK_REGISTER_DERIVED(Button, Widget)

}  // namespace ek
