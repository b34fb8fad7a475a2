// What the shipped player sounds and looks like when things happen to it: hits flash the
// sprite, spray particles and sound; death turns the HUD face; attacks, shots, jumps and
// elixirs sound once each, and only when they really happen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerEvents.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/ShippedPrefabs.h"

namespace ek::test {
namespace {

// Runs the shipped player prefab on a strip of ground and reads what it shows and plays after each
// action. SetUp builds the scene, a joystick and a HUD face, spawns the player into the running
// world and links them. The tests then call the player's own components and check the sprite
// material, the particle play count, the face sprite and the log of played clips.
class PlayerFeedback : public ::testing::Test {
 protected:
  void SetUp() override {
    w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/data";
    AddGround(w);
    joystick = &w.Object("Joystick").AddComponent<Joystick>();
    face = &w.Object("Face").AddComponent<Image>();
    face->SetSprite("ui_face_knight");
    w.Begin();
    w.Frame();
    player = &prefabs.Spawn("prefabs/player.json", {0, 1, 0});
    // The joystick and the face are objects of the scene, not of the prefab, so the links are set
    // by hand after spawning.
    SetLevelField(*player->GetComponent<PlayerMover>(), "_joystick", Value(static_cast<Component*>(joystick)));
    SetLevelField(*player->GetComponent<PlayerEvents>(), "_faceIcon", Value(static_cast<Component*>(face)));
    w.RunSeconds(0.5);  // lands on the ground
    source = player->GetComponent<AudioSource>();
    sprite = player->GetComponent<SpriteRenderer>();
    // The spray is on a child object, which the prefab must name HitFx for this lookup to work.
    hitFx = player->transform().Find("HitFx")->gameObject().GetComponent<ParticleSystem>();
    ASSERT_TRUE(source && sprite && hitFx);
  }

  // Counts by clip name, so a test can check one sound while others are played.
  int Played(const std::string& clip) const {
    return static_cast<int>(std::count(source->played().begin(), source->played().end(), clip));
  }
  Player& ThePlayer() { return *player->GetComponent<Player>(); }

  TestWorld w{GameLayers()};
  ShippedPrefabs prefabs{w};
  Joystick* joystick = nullptr;
  Image* face = nullptr;
  GameObject* player = nullptr;
  AudioSource* source = nullptr;
  SpriteRenderer* sprite = nullptr;
  ParticleSystem* hitFx = nullptr;
};

TEST_F(PlayerFeedback, AHitFlashesTheSpriteForAMomentSpraysParticlesAndSounds) {
  ThePlayer().TakeDamage(10);
  EXPECT_EQ(sprite->material(), "PlayerBlink");
  EXPECT_EQ(hitFx->playCount(), 1);
  EXPECT_EQ(Played("player_hurt"), 1);
  w.Frames(2);  // 0.033 s
  EXPECT_EQ(sprite->material(), "PlayerBlink");
  w.Frames(2);
  EXPECT_EQ(sprite->material(), "Default");
  EXPECT_EQ(face->sprite(), "ui_face_knight") << "a hit that does not kill leaves the face";
}

// The second hit does not extend the flash. It lands at 0.033 s, and the restore due from the
// first hit still comes by 0.05 s, only one frame later.
TEST_F(PlayerFeedback, TheFirstRestoreEndsAFlashOfTwoQuickHits) {
  ThePlayer().TakeDamage(10);
  w.Frames(2);  // 0.033 s
  ThePlayer().TakeDamage(10);
  EXPECT_EQ(hitFx->playCount(), 2);
  w.Frames(1);  // 0.05 s after the first hit
  EXPECT_EQ(sprite->material(), "Default");
  w.RunSeconds(0.1);  // the second restore changes nothing
  EXPECT_EQ(sprite->material(), "Default");
}

TEST_F(PlayerFeedback, AHitWhileInvulnerableShowsAndSoundsNothing) {
  ThePlayer().StopTakeDamage();
  ThePlayer().TakeDamage(10);
  EXPECT_EQ(sprite->material(), "Default");
  EXPECT_EQ(hitFx->playCount(), 0);
  EXPECT_EQ(Played("player_hurt"), 0);
}

TEST_F(PlayerFeedback, TheKillingHitFlashesSoundsAndTurnsTheFaceForGood) {
  ThePlayer().TakeDamage(1000);
  EXPECT_EQ(sprite->material(), "PlayerBlink");
  EXPECT_EQ(hitFx->playCount(), 1);
  EXPECT_EQ(Played("player_hurt"), 1);
  EXPECT_EQ(face->sprite(), "ui_face_knight_dead");
  w.RunSeconds(2);
  EXPECT_EQ(face->sprite(), "ui_face_knight_dead");
}

TEST_F(PlayerFeedback, ActionsSoundOnceEachWhenTheyHappen) {
  auto* attack = player->GetComponent<PlayerAttack>();
  auto* inventory = player->GetComponent<PlayerInventory>();
  attack->SwordAttack();
  attack->SwordAttack();  // refused by the attack cadence: no second swing sound
  EXPECT_EQ(Played("sword_swing"), 1);

  inventory->UseArrow();  // no arrows: no shot
  EXPECT_EQ(Played("bow_shot"), 0);
  w.prefs().SetInt(PlayerInventory::CountArrow, 1);
  // The store was changed from outside, so the inventory is told to read it again before the shot.
  inventory->RefreshInventory();
  inventory->UseArrow();
  EXPECT_EQ(Played("bow_shot"), 1);

  inventory->UseRedElixir();  // none carried
  EXPECT_EQ(Played("elixir_drink"), 0);
  w.prefs().SetInt(PlayerInventory::RedElixir, 1);
  w.prefs().SetInt(PlayerInventory::GreenElixir, 1);
  inventory->RefreshInventory();
  inventory->UseRedElixir();
  inventory->UseGreeenElixir();
  // Both drinks play the same clip, so one of each gives a count of 2.
  EXPECT_EQ(Played("elixir_drink"), 2) << "either elixir";
}

TEST_F(PlayerFeedback, AJumpSoundsOnlyWhenTheGroundTestAllowsIt) {
  auto* mover = player->GetComponent<PlayerMover>();
  mover->IsCanMove = false;  // held by a dialog, still on the ground: no jump, no sound
  mover->Jumping();
  EXPECT_EQ(Played("jump"), 0);
  mover->IsCanMove = true;
  mover->Jumping();
  // Gives physics time to lift the player and clear the ground flag; a second call made at once
  // would still pass the last step's ground test.
  w.RunSeconds(0.2);
  ASSERT_FALSE(mover->IsGrounds);
  mover->Jumping();  // in the air: refused
  EXPECT_EQ(Played("jump"), 1);
}

TEST_F(PlayerFeedback, SwitchedOffItSoundsNothing) {
  player->GetComponent<PlayerEvents>()->SetEnabled(false);
  // A killing hit would otherwise give the spray, the hurt sound and the dead face, so one call
  // checks that each stays off.
  ThePlayer().TakeDamage(1000);
  EXPECT_EQ(hitFx->playCount(), 0);
  EXPECT_EQ(source->playCount(), 0);
  EXPECT_EQ(face->sprite(), "ui_face_knight");
  EXPECT_EQ(sprite->material(), "PlayerBlink") << "the flash is a component of its own";
}

}  // namespace
}  // namespace ek::test
