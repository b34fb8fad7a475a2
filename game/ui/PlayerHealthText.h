#pragma once
// PlayerHealthText: the player's health as text, " 75 / 100" (with its leading space).
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class Player;
class Text;

class PlayerHealthText : public Component {
  EK_COMPONENT(PlayerHealthText)
 public:
  static void Bind(ClassBuilder<PlayerHealthText>& b);
  static std::string Format(int current, int maximum);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChangeHealth(int currentHealtt, int maxHealth);

  Player* _player = nullptr;
  Text* _health = nullptr;
  Weak<Player> _subscribed;
};

}  // namespace ek
