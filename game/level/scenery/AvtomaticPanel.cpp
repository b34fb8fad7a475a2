/*
 * Passes the enter and exit events of a trigger area on to one animator flag. OnEnable subscribes
 * the two handlers and notes the trigger in _subscribed; OnDisable removes them from that noted
 * trigger. Both handlers end in PanelController, which does nothing until Start has found an
 * animator.
 */
#include "game/level/scenery/AvtomaticPanel.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void AvtomaticPanel::Bind(ClassBuilder<AvtomaticPanel>& b) {
  b.field("_trigger", &AvtomaticPanel::_trigger);
  b.state("_animator", &AvtomaticPanel::_animator);
  b.op("OpenPanel", &AvtomaticPanel::OpenPanel);
  b.op("ClosePanel", &AvtomaticPanel::ClosePanel);
}

void AvtomaticPanel::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &AvtomaticPanel::OpenPanel);
  _trigger->PlayerExit.Subscribe(this, &AvtomaticPanel::ClosePanel);
  _subscribed = _trigger;
}

void AvtomaticPanel::OnDisable() {
  // The handlers are removed where they were added, even if _trigger has been changed since.
  if (TriggerAction* trigger = _subscribed.get()) {
    trigger->PlayerEnter.Unsubscribe(this, &AvtomaticPanel::OpenPanel);
    trigger->PlayerExit.Unsubscribe(this, &AvtomaticPanel::ClosePanel);
  }
  _subscribed.Reset(nullptr);
}

void AvtomaticPanel::Start() { _animator = GetComponent<Animator>(); }

void AvtomaticPanel::OpenPanel() { PanelController(true); }
void AvtomaticPanel::ClosePanel() { PanelController(false); }

void AvtomaticPanel::PanelController(bool open) {
  if (_animator) _animator->SetBool(Action, open);
}

EK_REGISTER(AvtomaticPanel)

}  // namespace ek
