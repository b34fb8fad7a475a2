// The player's arrow: every contact test that matches acts, each ending spawns its own
// effect, and an arrow that touches nothing ends after one second.
#include "game/player/PlayerArrow.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/data/LevelDefs.h"
#include "engine/services/PreferenceStore.h"
#include "game/enemies/Box.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TraningTarget.h"
#include "game/level/triggers/Lever.h"
#include "tests/game/player/PlayerRig.h"

namespace ek::test {
namespace {

// A template built in code, as the loader would give it.
Prefab TemplateNamed(const char* name) {
  // The name set on the definition is the one a spawned copy carries, so tests can find it in the
  // scene by that name.
  auto def = std::make_shared<ObjectDef>();
  def->name = name;
  return Prefab{InternedName(std::string("prefabs/") + name + ".json"), def};
}

// Skips objects already marked destroyed, since these can still be in the scene's list; without
// the check an ended object would be counted as present.
int CountNamed(const Scene& scene, const std::string& name) {
  int n = 0;
  for (const auto& o : scene.objects())
    if (!o->IsDestroyed() && o->name() == name) ++n;
  return n;
}

// Sets up one arrow with a trigger collider, an effect template and a saved damage of 3. A test
// adds its targets first, then calls Start, then makes contacts through Touch. Contacts are
// reported by hand, so the default target position is well away from the arrow at (2, 1).
class ArrowContact : public ::testing::Test {
 protected:
  ArrowContact() {
    w.prefs().SetInt(PlayerArrow::ArrowDamage, 3);
    GameObject& a = w.Object("Arrow", nullptr, {2, 1, 0});
    a.AddComponent<CircleCollider>().SetIsTrigger(true);
    arrow = &a.AddComponent<PlayerArrow>();
    SetLevelField(*arrow, "_particle", TemplateNamed("Effect"));
    alive = &a;
  }
  GameObject& Target(const char* name, Vec3 position = {20, 0, 0}) {
    GameObject& g = w.Object(name, nullptr, position);
    g.AddComponent<BoxCollider>();
    return g;
  }
  void Start() {
    w.Begin();
    w.Frame();
  }
  // Calls the contact handler directly instead of waiting for physics. The object needs a
  // collider, which Target adds, because the lookup result is dereferenced.
  void Touch(GameObject& other) { arrow->OnTriggerEnter(*other.GetComponent<Collider2D>()); }
  int effects() const { return CountNamed(*w.scene, "Effect"); }

  TestWorld w{GameLayers()};
  PlayerArrow* arrow = nullptr;
  // Tells whether the arrow still exists. The plain pointer above is not cleared when the arrow
  // goes, so use it only while this is set.
  Weak<GameObject> alive;
};

TEST(ArrowEnding, EachKindOfTargetEndsTheArrowWithOneEffect) {
  struct Case { const char* kind; };
  for (Case c : {Case{"Enemy"}, Case{"Box"}, Case{"TraningTarget"}, Case{"Lever"}, Case{"Ground"}}) {
    TestWorld world{GameLayers()};
    world.prefs().SetInt(PlayerArrow::ArrowDamage, 3);
    GameObject& a = world.Object("Arrow", nullptr, {2, 1, 0});
    a.AddComponent<CircleCollider>().SetIsTrigger(true);
    PlayerArrow& shot = a.AddComponent<PlayerArrow>();
    SetLevelField(shot, "_particle", TemplateNamed("Effect"));
    Weak<GameObject> flying(&a);
    GameObject& other = world.Object(c.kind, nullptr, {20, 0, 0});
    other.AddComponent<BoxCollider>();
    int struck = 0;
    const std::string kind = c.kind;
    if (kind == "Enemy") other.AddComponent<Enemy>().HitEvent.Subscribe([&] { ++struck; });
    if (kind == "Box") other.AddComponent<Box>().HitEvent.Subscribe([&] { ++struck; });
    if (kind == "TraningTarget") other.AddComponent<TraningTarget>().HitEvent.Subscribe([&] { ++struck; });
    if (kind == "Lever") other.AddComponent<Lever>().ActionLever.Subscribe([&] { ++struck; });
    // Ground is recognised by its tag and has no hit event to count, so the counter is preset to
    // pass the shared check below.
    if (kind == "Ground") { other.SetTag("Ground"); struck = 1; }
    world.Begin();
    world.Frame();

    shot.OnTriggerEnter(*other.GetComponent<Collider2D>());
    EXPECT_EQ(struck, 1) << kind;
    EXPECT_EQ(CountNamed(*world.scene, "Effect"), 1) << kind;
    world.Frame();
    EXPECT_FALSE(flying) << kind << ": the arrow is gone at the end of the frame";
  }
}

TEST_F(ArrowContact, DamagesWithTheSavedArrowDamage) {
  Enemy& enemy = Target("Enemy").AddComponent<Enemy>();
  Start();
  ASSERT_EQ(arrow->damage(), 3);
  Touch(enemy.gameObject());
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth() - 3);
}

// One touch runs both the enemy and the box branch: each loses 3 health and each leaves an effect,
// which gives 2. Stopping at the first match would leave one of them unhurt.
TEST_F(ArrowContact, AnEnemyThatIsAlsoABoxTakesBothHitsAndTwoEffects) {
  GameObject& both = Target("Mimic");
  Enemy& enemy = both.AddComponent<Enemy>();
  Box& box = both.AddComponent<Box>();
  Start();
  Touch(both);
  EXPECT_EQ(enemy.currentHealth(), enemy.maxHealth() - 3);
  EXPECT_EQ(box.currentHealth(), box.maxHealth() - 3);
  EXPECT_EQ(effects(), 2);
}

TEST_F(ArrowContact, OtherContactsLeaveTheArrowFlying) {
  GameObject& player = Target("Player");
  player.AddComponent<Player>();
  GameObject& coin = Target("Coin");
  coin.SetTag("Coins");
  Start();
  Touch(player);
  Touch(coin);
  w.Frame();
  EXPECT_TRUE(alive);
  EXPECT_EQ(effects(), 0);
}

// The two checks lie on either side of the limit: about 0.9 s of flight, then about 1.05 s, plus
// the one frame run by Start.
TEST_F(ArrowContact, TouchingNothingEndsTheArrowAfterOneSecondWithItsEffect) {
  Start();
  w.RunSeconds(0.9);
  EXPECT_TRUE(alive);
  w.RunSeconds(0.15);
  EXPECT_FALSE(alive);
  EXPECT_EQ(effects(), 1);
}

// Runs past the one-second limit after the contact; if the timed ending still acted, the count
// would be 2.
TEST_F(ArrowContact, AnArrowEndedByAContactDoesNotEndAgainLater) {
  GameObject& ground = Target("Ground");
  ground.SetTag("Ground");
  Start();
  Touch(ground);
  w.RunSeconds(1.5);
  EXPECT_EQ(effects(), 1);
}

// The bow spawns the arrow at the spawn point, turned the way the player faces.
TEST(Bow, SpawnsTheArrowAtTheSpawnPointFacingLikeThePlayer) {
  TestWorld w{GameLayers()};
  PlayerRig rig{w, {0, 5, 0}};
  GameObject& spawn = w.Object("SpawnPoint", &rig.object->transform(), {0.5f, 0.2f, 0});
  SetLevelField(*rig.attack, "_arrowTemplate", TemplateNamed("Shot"));
  SetLevelField(*rig.attack, "_spawnPoint", Value(&spawn.transform()));
  w.Begin();
  w.Frame();
  // Turning the player swings the spawn point, a child at x 0.5, round to x -0.5, so the shot is
  // compared with the spawn point's current place and not with fixed numbers.
  rig.object->transform().SetEulerAngles({0, 180, 0});
  rig.attack->BowAttack();
  GameObject* shot = nullptr;
  for (const auto& o : w.scene->objects())
    if (o->name() == "Shot") shot = o.get();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->transform().parent(), nullptr);
  EXPECT_EQ(shot->transform().eulerAngles(), Vec3(0, 180, 0));
  EXPECT_NEAR(shot->transform().position().x, spawn.transform().position().x, 1e-4);
  EXPECT_NEAR(shot->transform().position().y, spawn.transform().position().y, 1e-4);
  // A half turn about y points local right from (1, 0, 0) to (-1, 0, 0).
  EXPECT_LT(shot->transform().right().x, 0) << "it flies to the left";
}

}  // namespace
}  // namespace ek::test
