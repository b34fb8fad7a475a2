#pragma once
// OpenObgect: reveals its objects, first to last, every time the player enters its area. It
// never hides them again.
#include <vector>

#include "engine/scene/GameObject.h"

namespace ek {

class TriggerAction;

class OpenObgect : public Component {
  EK_COMPONENT(OpenObgect)
 public:
  static void Bind(ClassBuilder<OpenObgect>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAllObgect();

  TriggerAction* _trigger = nullptr;
  std::vector<GameObject*> _gameObgect;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
