#pragma once
// DefeatPanel: the panel that slides in when the player dies; the HUD buttons hide with it.
#include "engine/scene/Component.h"

namespace ek {

class Animator;
class GameObject;

class DefeatPanel : public Component {
  EK_COMPONENT(DefeatPanel)
 public:
  static void Bind(ClassBuilder<DefeatPanel>& b);
  static inline DefeatPanel* Instance = nullptr;  // the scene's; set before its first frame

  static constexpr const char* Action = "Action";

  void Start() override;
  void OnDestroy() override;
  void ShowPanel();

 private:
  GameObject* _uiButtons = nullptr;
  Animator* _animator = nullptr;
};

}  // namespace ek
