#include "game/player/PlayerCollision.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/flow/StarCount.h"
#include "game/flow/StarDisplay.h"
#include "game/player/Ladder.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerMover.h"
#include "game/shop/CoinsDisplay.h"

namespace ek {

void PlayerCollision::Bind(ClassBuilder<PlayerCollision>& b) {
  b.state("_inventory", &PlayerCollision::_inventory);
}

void PlayerCollision::Start() { _inventory = GetComponent<PlayerInventory>(); }

// Every test acts on its own: a ladder tagged "Platform" both carries and lets climb.
void PlayerCollision::OnTriggerEnter(Collider2D& other) {
  GameObject& touched = other.gameObject();
  if (touched.CompareTag(PlatformTag)) transform().SetParent(&touched.transform(), true);
  if (auto* ladder = touched.GetComponent<Ladder>()) SetLadder(ladder);
  TakePickup(touched);
  if (touched.CompareTag(CoinsTag)) CountCoin();
  if (touched.CompareTag(StarTag)) CountStar();
}

void PlayerCollision::OnTriggerExit(Collider2D& other) {
  GameObject& left = other.gameObject();
  // Only the platform the player rides lets go of it: leaving one platform while already
  // standing on the next must not drop the player off the next.
  if (left.CompareTag(PlatformTag) && transform().parent() == &left.transform())
    transform().SetParent(nullptr, true);
  if (left.GetComponent<Ladder>()) SetLadder(nullptr);
}

void PlayerCollision::SetLadder(Ladder* ladder) {
  if (auto* mover = GetComponent<PlayerMover>()) mover->SetLadder(ladder);
}

void PlayerCollision::TakePickup(const GameObject& other) {
  if (!_inventory) return;
  if (other.CompareTag(ArrowTag)) _inventory->TakeArrow();
  if (other.CompareTag(RedElexirTag)) _inventory->TakeRedElexir();
  if (other.CompareTag(GreenElexirTag)) _inventory->TakeGreenElexir();
}

// One coin of the level, on the scene's wallet; a level without one counts nothing.
void PlayerCollision::CountCoin() {
  if (CoinsDisplay::Instance) CoinsDisplay::Instance->TakeCoins();
}

// One more star shown, then one more star counted; a scene without them counts nothing.
void PlayerCollision::CountStar() {
  if (StarDisplay::Instance) StarDisplay::Instance->TakeStar();
  if (StarCount::Instance) StarCount::Instance->TakeStar();
}

EK_REGISTER(PlayerCollision)

}  // namespace ek
