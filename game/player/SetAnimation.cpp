/*
 * Hands the player one clip set name out of a list, chosen by index. The saved sword key decides
 * the index at Start, and later switches go through the same checked call.
 */
#include "game/player/SetAnimation.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/TakeSword.h"

namespace ek {

void SetAnimation::Bind(ClassBuilder<SetAnimation>& b) {
  b.field("overrideController", &SetAnimation::overrideController);
  b.field("_player", &SetAnimation::_player);
  b.op("ChangeAnimation", &SetAnimation::ChangeAnimation);
}

void SetAnimation::Start() { ChangeAnimation(services().prefs().HasKey(TakeSword::Sword) ? 1 : 0); }

void SetAnimation::ChangeAnimation(int index) {
  // With two sets in the list, 0 and 1 pass while -1 and 2 leave the current set.
  if (index < 0 || index >= static_cast<int>(overrideController.size()) || !_player) return;
  _player->SetAnimations(overrideController[static_cast<std::size_t>(index)]);
}

EK_REGISTER(SetAnimation)

}  // namespace ek
