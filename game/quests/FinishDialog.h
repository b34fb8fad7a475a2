#pragma once
// FinishDialog: what happens when a dialog ends: the dialog is remembered under its key, the
// "Action" animation starts, the HUD buttons come back and the player may move again.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class ChangeDialog;
class PlayerMover;

class FinishDialog : public Component {
  EK_COMPONENT(FinishDialog)
 public:
  static void Bind(ClassBuilder<FinishDialog>& b);

  static constexpr const char* Action = "Action";

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void FinishTalk();

  ChangeDialog* _dialog = nullptr;
  Animator* _animator = nullptr;
  std::string _keyDialog;
  GameObject* _uiButton = nullptr;
  PlayerMover* _player = nullptr;
  Weak<ChangeDialog> _subscribed;  // where our handler is, so OnDisable removes it there
};

}  // namespace ek
