#pragma once
// PlayDialog: starts a character's dialog when the player walks into the area in front of
// it: the player stops, the HUD buttons hide and the dialog window opens. Its own object then
// goes inactive, so the dialog starts once per visit of the level.
#include "engine/scene/GameObject.h"

namespace ek {

class PlayerMover;
class TriggerAction;

class PlayDialog : public Component {
  EK_COMPONENT(PlayDialog)
 public:
  static void Bind(ClassBuilder<PlayDialog>& b);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void StartTalk();

  TriggerAction* _trigger = nullptr;
  GameObject* _dialogPanel = nullptr;
  GameObject* _uiButton = nullptr;
  PlayerMover* _player = nullptr;
  Weak<TriggerAction> _subscribed;  // where our handler is, so OnDisable removes it there
};

}  // namespace ek
