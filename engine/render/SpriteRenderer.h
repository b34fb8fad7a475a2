#pragma once
// SpriteRenderer: draws one sprite frame at the object's transform. The material is a
// resource name: "Default", or a flash such as "EnemyBlink" / "PlayerBlink" that draws the
// sprite in white.
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class SpriteRenderer : public Component {
  EK_COMPONENT(SpriteRenderer)
 public:
  static void Bind(ClassBuilder<SpriteRenderer>& b);
  void Awake() override;

  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string sprite);
  const std::string& material() const { return _material; }
  void SetMaterial(std::string material) { _material = std::move(material); }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  bool flipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }

 private:
  friend struct AnimatorDriver;
  // The animator's own frames go in without counting as a change made from outside.
  void ShowAnimationFrame(const std::string& frame) { _sprite = frame; }
  std::string _sprite;
  bool _animated = false;  // an animator draws into it
  std::string _material = "Default";
  Color _color{};
  int _sortingOrder = 0;
  bool _flipX = false;
};

}  // namespace ek
