#include "engine/render/SpriteRenderer.h"

#include "engine/data/Registry.h"

namespace ek {

void SpriteRenderer::Bind(ClassBuilder<SpriteRenderer>& b) {
  b.field("sprite", &SpriteRenderer::_sprite);
  b.field("material", &SpriteRenderer::_material);
  b.field("color", &SpriteRenderer::_color);
  b.field("sortingOrder", &SpriteRenderer::_sortingOrder);
  b.field("flipX", &SpriteRenderer::_flipX);
}

EK_REGISTER(SpriteRenderer)

}  // namespace ek
