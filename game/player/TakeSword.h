#pragma once
// TakeSword: the sword lying in a level. When the player walks into its trigger area the
// sword on the ground fades to half transparent and the player takes up the sword's animation
// set; it happens once. Keeping the sword across levels is the job of a remembered-state
// component writing the key "Sword" on the same area, not this one's.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace ek {

class SetAnimation;
class TriggerAction;

class TakeSword : public Component {
  EK_COMPONENT(TakeSword)
 public:
  static void Bind(ClassBuilder<TakeSword>& b);

  static constexpr const char* Sword = "Sword";  // saved once the sword is the player's for good
  static constexpr float TakenAlpha = 0.5f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void GetSword();

  TriggerAction* _trigger = nullptr;
  SetAnimation* _setAnimation = nullptr;
  int _numberAnimation = 0;
  Weak<TriggerAction> _subscribed;
};

}  // namespace ek
