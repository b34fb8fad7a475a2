#include "game/flow/FinishZone.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/flow/SaveLevel.h"
#include "game/flow/StarCount.h"
#include "game/flow/WinerPanel.h"
#include "game/player/PlayerMover.h"
#include "game/shop/CoinsDisplay.h"
#include "game/sound/ChangeGameSound.h"

namespace ek {

void FinishZone::Bind(ClassBuilder<FinishZone>& b) { b.field("_uiButton", &FinishZone::_uiButton); }

// No guard against a second contact: the player is already held, and every step repeats
// harmlessly (progress and stars only grow).
void FinishZone::OnTriggerEnter(Collider2D& other) {
  auto* mover = other.gameObject().GetComponent<PlayerMover>();
  if (!mover) return;
  mover->ResetVector();
  if (WinerPanel::Instance) WinerPanel::Instance->ShowPanel();
  if (SaveLevel::Instance) SaveLevel::Instance->LevelSave();
  if (StarCount::Instance) StarCount::Instance->SaveStars();
  if (ChangeGameSound::Instance) ChangeGameSound::Instance->ChangeSound(WinClip);
  SaveLevelCoins();
  if (_uiButton) _uiButton->SetActive(false);
}

// The level's coins join the saved total; a level without a wallet saves nothing.
void FinishZone::SaveLevelCoins() {
  if (CoinsDisplay::Instance) CoinsDisplay::Instance->Save();
}

EK_REGISTER(FinishZone)

}  // namespace ek
