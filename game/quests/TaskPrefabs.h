#pragma once
// TaskPrefabs: counts a collectible (a sheet, a tool) into its task each time the player, or
// a pushed box, enters the collectible's trigger area. Making the thing vanish is the work of
// the quest item beside it; the count does not depend on which of the two hears the entry
// first.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class TriggerAction;

class TaskPrefabs : public Component {
  EK_COMPONENT(TaskPrefabs)
 public:
  static void Bind(ClassBuilder<TaskPrefabs>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SaveNumbetSheet();

  TriggerAction* _trigger = nullptr;
  std::string _namePrefabs;
  Weak<TriggerAction> _subscribed;  // where our handler is, so OnDisable removes it there
};

}  // namespace ek
