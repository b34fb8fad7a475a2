#include "engine/render/SpriteRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace ek {

void SpriteRenderer::Bind(ClassBuilder<SpriteRenderer>& b) {
  b.property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite);
  b.property("material", &SpriteRenderer::material, &SpriteRenderer::SetMaterial);
  b.field("color", &SpriteRenderer::_color);
  b.field("sortingOrder", &SpriteRenderer::_sortingOrder);
  b.field("flipX", &SpriteRenderer::_flipX);
}

// A function static, so the name is built once, on first use, whichever renderer's initializer
// asks first.
InternedName SpriteRenderer::DefaultMaterial() {
  static const InternedName material("Default");
  return material;
}

void SpriteRenderer::Awake() { gameObject().TellRendererWentLive(); }

void SpriteRenderer::SetSprite(const std::string& sprite) {
  _sprite = sprite;
  if (!_animated) return;
  // The animator puts its own picture back in its next step, and a sleeping one steps now.
  GameObject::CountAnimatedDrawingChange();
  gameObject().TellPictureChanged();
}

EK_REGISTER(SpriteRenderer)

}  // namespace ek
