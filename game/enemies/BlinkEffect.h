#pragma once
// BlinkEffect: flashes the sprite of its own object for 0.05 s whenever the thing it belongs
// to is hit, with the same "EnemyBlink" material an enemy flashes itself with. The subclasses
// only choose whose HitEvent they follow (EnemyBlink, BonusBlink, ObgectBlink). The material
// restored is the one the sprite had before the first frame.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class SpriteRenderer;

class BlinkEffect : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "BlinkEffect"; }
  static void Bind(ClassBuilder<BlinkEffect>& b);

  static constexpr const char* BlinkMaterial = "EnemyBlink";
  static constexpr float BlinkSeconds = 0.05f;

  void UseEffect();

  void Start() override;

 protected:
  BlinkEffect() = default;

 private:
  void ChangeMaterial();  // delayed call: the sprite's own material returns

  SpriteRenderer* _spriteRender = nullptr;
  std::string _matBlink;
  std::string _matDefault;
};

}  // namespace ek
