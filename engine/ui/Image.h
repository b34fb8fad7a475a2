#pragma once
// Image: a sprite in a widget rectangle; `fillAmount` (0..1) crops it horizontally from the
// left, as health bars do.
#include <string>

#include "engine/ui/Widget.h"

namespace ek {

class Image : public Widget {
  EK_COMPONENT(Image)
 public:
  static void Bind(ClassBuilder<Image>& b);
  void Awake() override;
  Image() { _raycastTarget = true; }  // pictures stop touches; texts do not
  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string sprite);
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float fill);  // clamped to 0..1
  bool filled() const { return _filled; }

 private:
  friend struct AnimatorDriver;
  // The animator's own frames go in without counting as a change made from outside.
  void ShowAnimationFrame(const std::string& frame) { _sprite = frame; }
  std::string _sprite;
  bool _animated = false;  // an animator draws into it
  float _fillAmount = 1;
  bool _filled = false;  // false: drawn whole, whatever the fill
};

}  // namespace ek
