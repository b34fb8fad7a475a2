#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace ek {

void Image::Bind(ClassBuilder<Image>& b) {
  b.property("sprite", &Image::sprite, &Image::SetSprite);
  b.property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  b.field("filled", &Image::_filled);
}

void Image::SetFillAmount(float fill) {
  // NaN counts as empty: a bar never draws garbage.
  _fillAmount = fill > 0 ? std::min(fill, 1.0f) : 0.0f;
}

void Image::Awake() { gameObject().TellRendererWentLive(); }

void Image::SetSprite(const std::string& sprite) {
  _sprite = sprite;
  if (!_animated) return;
  // The animator puts its own picture back in its next step, and a sleeping one steps now.
  GameObject::CountAnimatedDrawingChange();
  gameObject().TellPictureChanged();
}

EK_REGISTER_DERIVED(Image, Widget)

}  // namespace ek
