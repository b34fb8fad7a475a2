#pragma once
// Image: a sprite in a widget rectangle; `fillAmount` (0..1) crops it horizontally from the
// left, as health bars do.
#include <string>

#include "engine/compat/InternedName.h"
#include "engine/ui/Widget.h"

namespace ek {

class Image final : public Widget {
  EK_COMPONENT(Image)
 public:
  static void Bind(ClassBuilder<Image>& b);
  void Awake() override;
  Image() { _raycastTarget = true; }  // pictures stop touches; texts do not
  const std::string& sprite() const { return _sprite.str(); }
  void SetSprite(const std::string& sprite);
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float fill);  // clamped to 0..1
  bool filled() const { return _filled; }

 private:
  // The animator writes its frames straight into `_sprite`: they do not count as a change
  // made from outside.
  friend struct AnimatorDriver;

  // The flags first: they fill the end of the widget's own fields.
  bool _animated = false;  // an animator draws into it
  bool _filled = false;  // false: drawn whole, whatever the fill
  float _fillAmount = 1;
  InternedName _sprite;  // a kept copy: a level's health bars share a few names
};

}  // namespace ek
