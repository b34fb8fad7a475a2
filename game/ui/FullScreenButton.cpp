/*
 * Links a button to the full-screen service: Start deactivates the object if the service is not
 * available, and Toggle passes each press on.
 */
#include "game/ui/FullScreenButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"

namespace ek {

void FullScreenButton::Bind(ClassBuilder<FullScreenButton>& b) { b.op("Toggle", &FullScreenButton::Toggle); }

void FullScreenButton::Start() {
  if (!services().fullScreen.available()) gameObject().SetActive(false);
}

void FullScreenButton::Toggle() { services().fullScreen.Toggle(); }

EK_REGISTER(FullScreenButton)

}  // namespace ek
