/*
 * Checks how an enemy's IsOver flag follows the player's death and the direct stop and move calls.
 * The fixture joins a Player and an OverGame through the _player field; each test adds its
 * enemies, begins the world, raises DieEvent or calls the methods, then reads the flag. Enemies
 * are reached by tag, so AddEnemy sets it on the object that carries the controller.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyController.h"
#include "game/enemies/OverGame.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

class OverGameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &w.Object("Player").AddComponent<Player>();
    over = &w.Object("Level").AddComponent<OverGame>();
    SetField(*over, "_player", Value(static_cast<Component*>(player)));
  }

  EnemyController& AddEnemy(const std::string& name, Transform* parent = nullptr) {
    GameObject& g = w.Object(name, parent);
    g.SetTag("Enemy");
    return g.AddComponent<EnemyController>();
  }

  TestWorld w;
  Player* player = nullptr;
  OverGame* over = nullptr;
};

TEST_F(OverGameFixture, ThePlayersDeathStopsEveryActiveEnemy) {
  auto& walker = AddEnemy("Walker");
  auto& flyer = AddEnemy("Flyer");
  GameObject& tower = w.Object("Tower");
  tower.SetTag("Enemy");  // the shooter's outer object carries no controller
  auto& shooter = AddEnemy("Shooter", &tower.transform());
  w.Begin();
  w.Frame();
  EXPECT_FALSE(walker.IsOver);

  player->DieEvent.Raise();

  EXPECT_TRUE(walker.IsOver);
  EXPECT_TRUE(flyer.IsOver);
  EXPECT_TRUE(shooter.IsOver);
}

TEST_F(OverGameFixture, AnEnemyInactiveAtTheCallKeepsItsOwnValue) {
  auto& awake = AddEnemy("Awake");
  auto& later = AddEnemy("Later");
  later.gameObject().SetActive(false);
  w.Begin();
  player->DieEvent.Raise();
  // Activated again only after the event: the stop is not made up for later, so IsOver is still
  // false.
  later.gameObject().SetActive(true);
  EXPECT_TRUE(awake.IsOver);
  EXPECT_FALSE(later.IsOver);
}

TEST_F(OverGameFixture, ResumingClearsTheStopWhateverCausedIt) {
  auto& walker = AddEnemy("Walker");
  w.Begin();
  Registry::Call(*over, "AllEnemyStop");  // the pause toggle goes on
  EXPECT_TRUE(walker.IsOver);
  player->DieEvent.Raise();  // the player dies during the pause
  EXPECT_TRUE(walker.IsOver);
  // Two stops came before this single move, and one move is enough: stops are not counted.
  Registry::Call(*over, "AllEnemyMove");  // the toggle goes off
  EXPECT_FALSE(walker.IsOver);
}

TEST_F(OverGameFixture, WithNoObjectTaggedEnemyStoppingReachesNothing) {
  auto& stray = w.Object("Statue").AddComponent<EnemyController>();  // untagged
  w.Begin();
  over->AllEnemyStop();
  player->DieEvent.Raise();
  EXPECT_FALSE(stray.IsOver);
  over->AllEnemyMove();
  EXPECT_FALSE(stray.IsOver);
}

TEST_F(OverGameFixture, ADisabledOverGameNoLongerFollowsThePlayer) {
  auto& walker = AddEnemy("Walker");
  w.Begin();
  // Disables the component alone; its object stays active and the event is still raised.
  over->SetEnabled(false);
  player->DieEvent.Raise();
  EXPECT_FALSE(walker.IsOver);
}

}  // namespace
