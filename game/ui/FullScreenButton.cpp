#include "game/ui/FullScreenButton.h"

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace ek {

void FullScreenButton::Bind(ClassBuilder<FullScreenButton>& b) { b.op("Toggle", &FullScreenButton::Toggle); }

void FullScreenButton::Start() {
  if (!engine().fullScreen.available()) gameObject().SetActive(false);
}

void FullScreenButton::Toggle() { engine().fullScreen.Toggle(); }

EK_REGISTER(FullScreenButton)

}  // namespace ek
