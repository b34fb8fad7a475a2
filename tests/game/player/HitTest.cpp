// The melee strike: every enemy in the circle, then one box, one lever, one training target
// and one campfire, in that order, with the damages saved for the sword and the spear.
#include "game/player/Hit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PreferenceStore.h"
#include "game/enemies/Box.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TraningTarget.h"
#include "game/level/chests/CampFire.h"
#include "game/level/triggers/Lever.h"
#include "tests/game/player/PlayerRig.h"

namespace ek::test {
namespace {

// Things are placed relative to this point rather than the knight, so an offset in a test is the
// distance from the centre of the strike circle.
const Vec3 kStrikePoint{5, 0, 0};

// A knight whose sword and spear share one point and one radius, so the two strikes differ by
// their damage alone. Tests add things around the point, call Start, then strike and read healths
// and the log.
class MeleeStrike : public ::testing::Test {
 protected:
  MeleeStrike() {
    // Different values, so a strike that used the other weapon's damage would show.
    w.prefs().SetInt(Hit::SwordDamage, 1);
    w.prefs().SetInt(Hit::SpearDaamge, 5);
    GameObject& knight = w.Object("Knight");
    hit = &knight.AddComponent<DamageHit>();
    GameObject& point = w.Object("Point", &knight.transform(), kStrikePoint);
    SetLevelField(*hit, "_swordPoint", Value(&point.transform()));
    SetLevelField(*hit, "_spearPoint", Value(&point.transform()));
    SetLevelField(*hit, "_swordRaius", 1.0f);
    SetLevelField(*hit, "_spearRadius", 1.0f);
    // Each kind of thing has a layer of its own, so each search can find its kind without meeting
    // the others.
    SetLevelField(*hit, "_whaIsEnemy", MaskOf(*w.scene, "Enemy"));
    SetLevelField(*hit, "_whatIsBonus", MaskOf(*w.scene, "Box"));
    SetLevelField(*hit, "_whatIsLaver", MaskOf(*w.scene, "Lever"));
    SetLevelField(*hit, "_whatIsTraning", MaskOf(*w.scene, "Training"));
    SetLevelField(*hit, "_whatIsCampFire", MaskOf(*w.scene, "CampFire"));
  }

  // The collider's radius of 0.3 adds to the strike's radius of 1, so a thing is touched up to
  // about 1.3 from the point.
  GameObject& Thing(const char* name, const char* layer, Vec3 offset) {
    GameObject& g = w.Object(name, nullptr, kStrikePoint + offset);
    g.SetLayer(w.scene->LayerIndex(layer));
    g.AddComponent<CircleCollider>().SetRadius(0.3f);
    return g;
  }
  // The layer can be changed to put an enemy where the enemy search does not look.
  Enemy& AddEnemy(Vec3 offset, const char* layer = "Enemy") {
    Enemy& e = Thing("Enemy", layer, offset).AddComponent<Enemy>();
    e.HitEvent.Subscribe([this] { log.push_back("Enemy"); });
    return e;
  }
  Box& AddBox(Vec3 offset) {
    Box& b = Thing("Box", "Box", offset).AddComponent<Box>();
    b.HitEvent.Subscribe([this] { log.push_back("Box"); });
    return b;
  }
  Lever& AddLever(Vec3 offset) {
    Lever& l = Thing("Lever", "Lever", offset).AddComponent<Lever>();
    l.ActionLever.Subscribe([this] { log.push_back("Lever"); });
    return l;
  }
  TraningTarget& AddTarget(Vec3 offset) {
    TraningTarget& t = Thing("Target", "Training", offset).AddComponent<TraningTarget>();
    t.HitEvent.Subscribe([this] { log.push_back("Target"); });
    return t;
  }
  // Unlike the other helpers this one writes nothing to the log; tests ask the fire whether it is
  // lit.
  CampFire& AddCampFire(Vec3 offset) {
    CampFire& f = Thing("CampFire", "CampFire", offset).AddComponent<CampFire>();
    SetLevelField(f, "_numberCampFire", std::string("CampFire 1"));
    return f;
  }
  // Call it once the things are placed and before the strike, so that they have started and their
  // colliders are in place.
  void Start() {
    w.Begin();
    w.Frames(2);
  }

  TestWorld w{GameLayers()};
  Hit* hit = nullptr;
  std::vector<std::string> log;
};

TEST_F(MeleeStrike, AllEnemiesThenOneBoxLeverTargetAndCampfireInThatOrder) {
  Enemy& e1 = AddEnemy({0.2f, 0, 0});
  Enemy& e2 = AddEnemy({-0.3f, 0.2f, 0});
  Enemy& e3 = AddEnemy({0, -0.4f, 0});
  Box& b1 = AddBox({0.5f, 0.1f, 0});
  Box& b2 = AddBox({-0.5f, -0.1f, 0});
  Lever& lever = AddLever({0, 0.5f, 0});
  TraningTarget& target = AddTarget({0.1f, 0.1f, 0});
  CampFire& fire = AddCampFire({-0.1f, 0.3f, 0});
  // The fire is absent from the log, so its place in the order is checked from inside the target's
  // hit: it must still be unlit at that moment.
  target.HitEvent.Subscribe([&] { EXPECT_FALSE(fire.IsLit()) << "the campfire comes last"; });
  Start();

  hit->DamageSword();

  // Three enemies but a single box, though two boxes are in reach. The entries carry just the
  // kind, so the order among the enemies is left open.
  EXPECT_EQ(log, (std::vector<std::string>{"Enemy", "Enemy", "Enemy", "Box", "Lever", "Target"}));
  for (Enemy* e : {&e1, &e2, &e3}) EXPECT_EQ(e->currentHealth(), e->maxHealth() - 1);
  // Each comparison counts as 0 or 1. The sum leaves open which box is struck, as long as it is
  // one of them.
  const int boxesHit = (b1.currentHealth() < b1.maxHealth()) + (b2.currentHealth() < b2.maxHealth());
  EXPECT_EQ(boxesHit, 1) << "only one box per strike";
  EXPECT_TRUE(lever.IsUsed());
  EXPECT_TRUE(fire.IsLit());
  EXPECT_EQ(w.prefs().GetInt(CampFire::TaskCampFire), 1);
}

TEST_F(MeleeStrike, SwordAndSpearDealTheirSavedDamages) {
  Enemy& enemy = AddEnemy({});
  Box& box = AddBox({0.4f, 0, 0});
  Start();
  ASSERT_EQ(hit->swordDamage(), 1);
  ASSERT_EQ(hit->spearDamage(), 5);
  hit->SpearDamage();
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth() - 5);
  EXPECT_EQ(box.currentHealth(), box.maxHealth() - 5);
  hit->DamageSword();
  // 5 from the spear and then 1 from the sword.
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth() - 6);
}

// Damage is dealt per collider found, not per enemy: two colliders at 1 each take 2. Giving an
// enemy another collider on its layer therefore changes how fast it dies.
TEST_F(MeleeStrike, AnEnemyWithTwoCollidersInTheCircleIsHitTwice) {
  Enemy& enemy = AddEnemy({});
  enemy.gameObject().AddComponent<CircleCollider>().SetRadius(0.2f);
  Start();
  hit->DamageSword();
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth() - 2);
}

TEST_F(MeleeStrike, OnlyTheCircleAndTheMaskedLayersCount) {
  // At distance 3 the near edge of its collider is 2.7 away, well outside the radius of 1.
  Enemy& far = AddEnemy({3, 0, 0});
  Enemy& wrongLayer = AddEnemy({0, 0, 0}, "Box");  // no Box on it: the box search skips it
  Thing("Scenery", "Enemy", {0.1f, 0, 0});         // an enemy-layer collider without Enemy
  Start();
  hit->DamageSword();
  EXPECT_EQ(far.currentHealth(), far.maxHealth());
  EXPECT_EQ(wrongLayer.currentHealth(), wrongLayer.maxHealth());
  EXPECT_TRUE(log.empty());
}

TEST_F(MeleeStrike, AbsentDamageKeysDealNothing) {
  // Removes the damages the fixture saved, so both keys are absent when the strike reads them and
  // count as 0.
  w.prefs().DeleteAll();
  Enemy& enemy = AddEnemy({});
  Start();
  hit->DamageSword();
  EXPECT_EQ(log, (std::vector<std::string>{"Enemy"})) << "a hit for 0 is still a hit";
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth());
}

TEST_F(MeleeStrike, AnUpgradeBoughtDuringTheLevelStrikesHarderAtOnce) {
  Enemy& enemy = AddEnemy({});
  Start();
  // Changed after Start, so a damage remembered from the start would still take 1 here. The strike
  // must read the saved value anew: 3 for the sword, then 2 more for the spear, 5 in all.
  w.prefs().SetInt(Hit::SwordDamage, 3);  // paid for at the forge, the level still running
  hit->DamageSword();
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth() - 3);
  w.prefs().SetInt(Hit::SpearDaamge, 2);
  hit->SpearDamage();
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth() - 5);
}

}  // namespace
}  // namespace ek::test
