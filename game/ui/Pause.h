#pragma once
// Pause: the level's pause on a toggle. On: the player is held and the pause panel opens; off:
// the player is free and the panel closes. The world keeps its time (enemies stop through
// OverGame on the same toggle). The game also pauses by itself when the window loses focus.
#include "engine/scene/GameObject.h"

namespace ek {

class ActionButton;
class Animator;
class PlayerMover;

class Pause : public Component {
  EK_COMPONENT(Pause)
 public:
  static void Bind(ClassBuilder<Pause>& b);

  static constexpr const char* Action = "Action";

  void OnEnable() override;
  void OnDisable() override;

 private:
  void PauseOnn();
  void PauseOff();
  void OnFocusLost();  // a game left in the background waits paused

  ActionButton* _button = nullptr;
  PlayerMover* _player = nullptr;
  Animator* _animator = nullptr;
  Weak<ActionButton> _subscribed;
  std::uint64_t _focusToken = 0;
};

}  // namespace ek
