#pragma once
// PlayerCollision: the player's contact handling. By the tag of what the player touches it
// counts pickups, coins and stars; it makes the player ride platforms and tells the mover
// when the player is inside a ladder. It never hides what it touched: a pickup counts once
// per contact that begins, and vanishing is the pickup's own business.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace ek {

class Ladder;

class PlayerInventory;

class PlayerCollision : public Component {
  EK_COMPONENT(PlayerCollision)
 public:
  static void Bind(ClassBuilder<PlayerCollision>& b);

  // Tags of the things the player touches. The elixirs are spelled "Elexir" here.
  static constexpr const char* PlatformTag = "Platform";
  static constexpr const char* ArrowTag = "Arrow";
  static constexpr const char* RedElexirTag = "RedElexir";
  static constexpr const char* GreenElexirTag = "GreenElexir";
  static constexpr const char* CoinsTag = "Coins";
  static constexpr const char* StarTag = "Star";

  void Start() override;
  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;

 private:
  void SetLadder(Ladder* ladder);  // null: out of every ladder
  void TakePickup(const GameObject& other);
  void CountCoin();
  void CountStar();

  PlayerInventory* _inventory = nullptr;
};

}  // namespace ek
