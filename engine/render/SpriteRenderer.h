#pragma once
// SpriteRenderer: draws one sprite frame at the object's transform. The material is a
// resource name: "Default", or a flash such as "EnemyBlink" / "PlayerBlink" that draws the
// sprite in white.
#include <string>

#include "engine/compat/InternedName.h"
#include "engine/scene/Component.h"

namespace ek {

class SpriteRenderer : public Component {
  EK_COMPONENT(SpriteRenderer)
 public:
  static void Bind(ClassBuilder<SpriteRenderer>& b);
  void Awake() override;

  const std::string& sprite() const { return _sprite.str(); }
  void SetSprite(const std::string& sprite);
  const std::string& material() const { return _material.str(); }
  void SetMaterial(const std::string& material) { _material = material; }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  bool flipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }

 private:
  friend struct AnimatorDriver;
  // The animator's own frames go in without counting as a change made from outside.
  // Its frames are kept names, so showing one costs neither a lookup nor a copy.
  void ShowAnimationFrame(InternedName frame) { _sprite = frame; }
  bool Shows(InternedName frame) const { return _sprite == frame; }
  static InternedName DefaultMaterial();

  // Names held as kept copies: a level's thousands of renderers share a few dozen names.
  InternedName _sprite;
  InternedName _material = DefaultMaterial();
  Color _color{};
  int _sortingOrder = 0;
  bool _flipX = false;
  bool _animated = false;  // an animator draws into it
};

}  // namespace ek
