/*
 * Drives a panel's animator through one bool, which PanelOnn sets and PanelOff clears. Start looks
 * the animator up; before that, or when the object has none, both calls do nothing.
 */
#include "game/ui/AnimationPanel.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"

namespace ek {

void AnimationPanel::Bind(ClassBuilder<AnimationPanel>& b) {
  b.state("_animator", &AnimationPanel::_animator);
  b.op("PanelOnn", &AnimationPanel::PanelOnn);
  b.op("PanelOff", &AnimationPanel::PanelOff);
}

void AnimationPanel::Start() { _animator = GetComponent<Animator>(); }

void AnimationPanel::PanelOnn() {
  if (_animator) _animator->SetBool(Action, true);
}

void AnimationPanel::PanelOff() {
  if (_animator) _animator->SetBool(Action, false);
}

EK_REGISTER(AnimationPanel)

}  // namespace ek
