#include "game/level/traps/AvtomaticFire.h"

#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void AvtomaticFire::Bind(ClassBuilder<AvtomaticFire>& b) {
  b.field("_trigger", &AvtomaticFire::_trigger);
  b.field("_timeToClose", &AvtomaticFire::_timeToClose);
  b.field("_obgectToClose", &AvtomaticFire::_obgectToClose);
  b.state("IsOpen", &AvtomaticFire::IsOpen);
  b.state("IsCanWork", &AvtomaticFire::IsCanWork);
  b.op("CanUse", &AvtomaticFire::CanUse);
  b.op("CantUse", &AvtomaticFire::CantUse);
}

void AvtomaticFire::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &AvtomaticFire::CanUse);
  _trigger->PlayerExit.Subscribe(this, &AvtomaticFire::CantUse);
  _subscribed = _trigger;
}

void AvtomaticFire::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) {
    trigger->PlayerEnter.Unsubscribe(this, &AvtomaticFire::CanUse);
    trigger->PlayerExit.Unsubscribe(this, &AvtomaticFire::CantUse);
  }
  _subscribed.Reset(nullptr);
  // A fire switched off ends its cycle here as the cycle would have ended, with the fire
  // out: a deactivated object's routines stop for good, and it would burn on or stay stuck.
  StopAllCoroutines();
  if (!IsOpen && _obgectToClose) _obgectToClose->SetActive(false);
  IsOpen = true;
}

void AvtomaticFire::Update() {
  if (IsCanWork && IsOpen) StartCoroutine(Controller());
}

void AvtomaticFire::CanUse() { IsCanWork = true; }
void AvtomaticFire::CantUse() { IsCanWork = false; }

Routine AvtomaticFire::Controller() {
  IsOpen = false;
  co_await WaitForSeconds(_timeToClose);
  if (_obgectToClose) _obgectToClose->SetActive(true);
  co_await WaitForSeconds(_timeToClose);
  if (_obgectToClose) _obgectToClose->SetActive(false);
  IsOpen = true;
}

EK_REGISTER(AvtomaticFire)

}  // namespace ek
