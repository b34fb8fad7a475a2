#pragma once
// TaskPrefabs: counts a collectible (a sheet, a tool, a task chest) into its task when the
// player, or a pushed box, first enters the collectible's trigger area. Each one counts once
// for good: it is remembered as taken under "<task key> <object name>", written with the count
// in one step, and on every later visit (or a restart) a taken one is gone, a taken chest
// stands open and empty. Making the thing vanish as it is taken is the work of the quest item
// beside it; the count does not depend on which of the two hears the entry first.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class TriggerAction;

class TaskPrefabs : public Component {
  EK_COMPONENT(TaskPrefabs)
 public:
  static void Bind(ClassBuilder<TaskPrefabs>& b);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // The saved key that remembers this one as taken.
  std::string TakenKey() const;

 private:
  void SaveNumbetSheet();
  void ShowTaken();

  TriggerAction* _trigger = nullptr;
  std::string _namePrefabs;
  Weak<TriggerAction> _subscribed;  // where our handler is, so OnDisable removes it there
};

}  // namespace ek
