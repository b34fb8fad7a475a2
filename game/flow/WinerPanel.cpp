/*
 * Start publishes the panel through Instance and finds its Animator; ShowPanel then sets the
 * animation bool, or does nothing when there is no Animator.
 */
#include "game/flow/WinerPanel.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"

namespace ek {

void WinerPanel::Bind(ClassBuilder<WinerPanel>& b) {
  b.state("_animator", &WinerPanel::_animator);
  b.op("ShowPanel", &WinerPanel::ShowPanel);
}

void WinerPanel::Start() {
  Instance = this;
  _animator = GetComponent<Animator>();
}

void WinerPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void WinerPanel::ShowPanel() {
  if (_animator) _animator->SetBool(Action, true);
}

EK_REGISTER(WinerPanel)

}  // namespace ek
