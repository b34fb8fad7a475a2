/*
 * Swaps the sprite's material for the flash and lets a delayed call put back the one read in
 * Start; subclasses subscribe UseEffect to a hit event.
 */
#include "game/enemies/BlinkEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace ek {

void BlinkEffect::Bind(ClassBuilder<BlinkEffect>& b) {
  b.state("_spriteRender", &BlinkEffect::_spriteRender);
  b.state("_matBlink", &BlinkEffect::_matBlink);
  b.state("_matDefault", &BlinkEffect::_matDefault);
  b.op("UseEffect", &BlinkEffect::UseEffect);
  b.op("ChangeMaterial", &BlinkEffect::ChangeMaterial);
}

void BlinkEffect::Start() {
  _spriteRender = GetComponent<SpriteRenderer>();
  // Materials are resources named for the renderer; the flash is drawn by name.
  _matBlink = BlinkMaterial;
  _matDefault = _spriteRender ? _spriteRender->material() : std::string();
}

void BlinkEffect::UseEffect() {
  if (_spriteRender) _spriteRender->SetMaterial(_matBlink);
  // Each hit queues its own return: with hits at 0 and 0.03 s, the first return ends the second
  // flash at 0.05 s.
  Invoke("ChangeMaterial", BlinkSeconds);
}

void BlinkEffect::ChangeMaterial() {
  if (_spriteRender) _spriteRender->SetMaterial(_matDefault);
}

EK_REGISTER(BlinkEffect)

}  // namespace ek
