#pragma once
// QuestPrefabs: a quest item that vanishes in a burst when the player (or a pushed box)
// reaches its trigger area. Counting taken items is the quest's own business.
#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace ek {

class TriggerAction;

class QuestPrefabs : public Component {
  EK_COMPONENT(QuestPrefabs)
 public:
  static void Bind(ClassBuilder<QuestPrefabs>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeBox();

  TriggerAction* _trigger = nullptr;
  Prefab _particle;
  Weak<TriggerAction> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
