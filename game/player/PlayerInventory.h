#pragma once
// PlayerInventory: the arrows, red elixirs and green elixirs the player carries. Every change
// is written to the preference store at once, so a level left in any way keeps what was
// picked up and spent. Pickups are capped; using one fires the bow, heals or makes the
// player invulnerable.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace ek {

class Player;

class PlayerInventory : public Component {
  EK_COMPONENT(PlayerInventory)
 public:
  static void Bind(ClassBuilder<PlayerInventory>& b);

  // Saved-value keys of the three counts.
  static constexpr const char* RedElixir = "RedElixir";
  static constexpr const char* GreenElixir = "GreenElixir";
  static constexpr const char* CountArrow = "CountArrow";

  // What one pickup adds and the most a pickup leaves.
  static constexpr int kArrowStep = 3, kArrowCap = 20;
  static constexpr int kRedElixirStep = 1, kRedElixirCap = 5;
  static constexpr int kGreenElixirStep = 1, kGreenElixirCap = 3;

  void UseRedElixir();
  void UseGreeenElixir();
  void UseArrow();
  void TakeArrow();
  void TakeRedElexir();
  void TakeGreenElexir();
  // Reads the three counts from the store and announces them.
  void RefreshInventory();

  int redElexir() const { return _redElexir; }
  int greenElixir() const { return _greenElixir; }
  int arrow() const { return _arrow; }

  Event<int> ChangeRedElixir;
  Event<int> ChangeGreenElixir;
  Event<int> ChangeArrowValue;
  Event<> UseElexirEvent;  // an elixir, red or green, has been used

  void Start() override;

 private:
  // Adds one pickup's step to `count`, caps it, announces and stores it.
  void TakePickup(int& count, int step, int cap, Event<int>& changed, const char* key);
  // Takes one elixir from its saved key and from `count`.
  void SpendElixir(int& count, const char* key);
  bool AnswersControls() const;

  Player* _player = nullptr;
  int _redElexir = 0;
  int _greenElixir = 0;
  int _arrow = 0;
};

}  // namespace ek
