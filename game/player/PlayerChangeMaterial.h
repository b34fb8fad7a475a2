#pragma once
// PlayerChangeMaterial: the player's sprite flashes white for 0.05 s on every hit taken. Each
// hit schedules its own restore, so the first restore ends a run of quick hits.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace ek {

class Player;
class SpriteRenderer;

class PlayerChangeMaterial : public Component {
  EK_COMPONENT(PlayerChangeMaterial)
 public:
  static void Bind(ClassBuilder<PlayerChangeMaterial>& b);

  static constexpr const char* BlinkMaterial = "PlayerBlink";
  static constexpr float BlinkSeconds = 0.05f;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ColorChange();
  void ColorController();  // delayed call: the sprite's own material returns

  Player* _player = nullptr;
  SpriteRenderer* _spriteRender = nullptr;
  std::string _matBlink;    // empty when the game has no such material
  std::string _matDefault;  // the sprite's material before its first flash
  Weak<Player> _subscribed;
};

}  // namespace ek
