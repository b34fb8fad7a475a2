#pragma once
// SaveKeyValue: records a fact when the player enters its area: the preference-store key
// _keyValue is set to 1 (again on every entry). Nothing changes in this visit; the SaveKey
// components that read the same key act on the next load.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class TriggerAction;

class SaveKeyValue : public Component {
  EK_COMPONENT(SaveKeyValue)
 public:
  static void Bind(ClassBuilder<SaveKeyValue>& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SaveKey();

  TriggerAction* _trigger = nullptr;
  std::string _keyValue;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
