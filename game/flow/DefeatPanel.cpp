/*
 * Start publishes the panel through Instance and finds the Animator that ShowPanel drives.
 * ShowPanel sets the animation bool and hides the buttons object; either part is skipped when its
 * pointer is null.
 */
#include "game/flow/DefeatPanel.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace ek {

void DefeatPanel::Bind(ClassBuilder<DefeatPanel>& b) {
  b.field("_uiButtons", &DefeatPanel::_uiButtons);
  b.state("_animator", &DefeatPanel::_animator);
  b.op("ShowPanel", &DefeatPanel::ShowPanel);
}

void DefeatPanel::Start() {
  Instance = this;
  _animator = GetComponent<Animator>();
}

void DefeatPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DefeatPanel::ShowPanel() {
  if (_animator) _animator->SetBool(Action, true);
  if (_uiButtons) _uiButtons->SetActive(false);
}

EK_REGISTER(DefeatPanel)

}  // namespace ek
