#pragma once
// SpriteRenderer: draws one sprite frame at the object's transform. The material is a
// resource name: "Default", or a flash such as "EnemyBlink" / "PlayerBlink" that draws the
// sprite in white.
#include <string>

#include "engine/compat/InternedName.h"
#include "engine/scene/Component.h"

namespace ek {

class SpriteRenderer final : public Component {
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
  // The animator writes its frames straight into `_sprite`: they do not count as a change
  // made from outside.
  friend struct AnimatorDriver;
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
