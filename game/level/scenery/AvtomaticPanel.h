#pragma once
// AvtomaticPanel: a panel or sign that opens while the player stands in its area ("Action"
// true) and closes at the first exit.
#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class TriggerAction;

class AvtomaticPanel : public Component {
  EK_COMPONENT(AvtomaticPanel)
 public:
  static void Bind(ClassBuilder<AvtomaticPanel>& b);

  static constexpr const char* Action = "Action";

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OpenPanel();
  void ClosePanel();
  void PanelController(bool open);

  TriggerAction* _trigger = nullptr;
  Animator* _animator = nullptr;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
