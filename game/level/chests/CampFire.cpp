/*
 * A strike and a reload both end in ShowFire, which plays the fire, shows _smock and disables the
 * component. Only the strike, through ChangeAnimation, writes to the preference store and raises
 * the task count; Start just restores what the store remembers.
 */
#include "game/level/chests/CampFire.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/quests/Task.h"

namespace ek {

void CampFire::Bind(ClassBuilder<CampFire>& b) {
  b.field("_smock", &CampFire::_smock);
  b.field("_numberCampFire", &CampFire::_numberCampFire);
  b.state("_animator", &CampFire::_animator);
  b.getter("IsLit", &CampFire::IsLit);
  b.op("ChangeAnimation", &CampFire::ChangeAnimation);
  b.op("RefresAnimation", &CampFire::RefresAnimation);
  b.op("ShowFire", &CampFire::ShowFire);
}

void CampFire::Start() {
  // The animator must be found before the refresh, or a remembered fire would skip its animation
  // bool.
  _animator = GetComponent<Animator>();
  RefresAnimation();
}

void CampFire::RefresAnimation() {
  // Any value counts: the key's presence is the memory of the fire.
  if (services().prefs().HasKey(_numberCampFire)) ShowFire();
}

void CampFire::ChangeAnimation() {
  // A fire restored at Start is already disabled, so a new strike stops here and cannot count
  // twice.
  if (IsLit()) return;
  PreferenceStore& prefs = services().prefs();
  prefs.SetInt(_numberCampFire, 1);
  prefs.SetInt(TaskCampFire, prefs.GetInt(TaskCampFire) + 1);
  Task::ShowAllProgress(scene());
  ShowFire();
}

void CampFire::ShowFire() {
  if (_animator) _animator->SetBool(Fire, true);
  if (_smock) _smock->SetActive(true);
  SetEnabled(false);  // disabled is lit
}

EK_REGISTER(CampFire)

}  // namespace ek
