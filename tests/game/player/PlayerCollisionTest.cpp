// The player's contact handling: pickups by tag, riding platforms and ladder presence.
#include "game/player/PlayerCollision.h"

#include <gtest/gtest.h>

#include "engine/services/PreferenceStore.h"
#include "game/player/Ladder.h"
#include "tests/game/player/PlayerRig.h"

namespace ek::test {
namespace {

// The player starts at y = 20 and the things stand at x = 30 by default, so contacts come from
// Enter() and Leave(), which call the handlers directly.
class Contacts : public ::testing::Test {
 protected:
  GameObject& Thing(const char* name, const char* tag, Vec3 position = {30, 0, 0}) {
    GameObject& g = w.Object(name, nullptr, position);
    g.SetTag(tag);
    g.AddComponent<BoxCollider>().SetIsTrigger(true);
    return g;
  }
  void Start() {
    w.Begin();
    w.Frame();
  }
  void Enter(GameObject& other) { rig.collision->OnTriggerEnter(*other.GetComponent<Collider2D>()); }
  void Leave(GameObject& other) { rig.collision->OnTriggerExit(*other.GetComponent<Collider2D>()); }

  TestWorld w{GameLayers()};
  PlayerRig rig{w, {0, 20, 0}};
};

// One quiver is worth three arrows and each elixir counts as one. The red elixir is also saved at
// once; had the misspelt tag been accepted, its count would be 2.
TEST_F(Contacts, PickupsAreCountedByTheirTags) {
  GameObject& arrows = Thing("Quiver", "Arrow");
  GameObject& red = Thing("Red", "RedElexir");
  GameObject& green = Thing("Green", "GreenElexir");
  GameObject& misspelt = Thing("Red2", "RedElixir");  // the key's spelling is not a pickup tag
  Start();
  Enter(arrows);
  Enter(red);
  Enter(green);
  Enter(misspelt);
  EXPECT_EQ(rig.inventory->arrow(), 3);
  EXPECT_EQ(rig.inventory->redElexir(), 1);
  EXPECT_EQ(rig.inventory->greenElixir(), 1);
  EXPECT_EQ(w.prefs().GetInt(PlayerInventory::RedElixir), 1);
}

// Two contacts begin, so the quiver gives 2 x 3 = 6 arrows; leaving it neither adds nor takes any.
TEST_F(Contacts, APickupCountsOncePerContactThatBegins) {
  GameObject& arrows = Thing("Quiver", "Arrow");
  Start();
  Enter(arrows);
  Leave(arrows);
  Enter(arrows);
  EXPECT_EQ(rig.inventory->arrow(), 6);
  EXPECT_TRUE(arrows.activeSelf()) << "vanishing is the pickup's own business";
}

// One object is both a platform by its tag and a ladder by its component, and a single contact
// must trigger both effects, just as leaving must undo both.
TEST_F(Contacts, ALadderTaggedPlatformCarriesAndLetsClimb) {
  GameObject& ladder = Thing("Lift", "Platform", {3, 4, 0});
  ladder.AddComponent<Ladder>();
  Start();
  Enter(ladder);
  EXPECT_EQ(rig.object->transform().parent(), &ladder.transform());
  EXPECT_TRUE(rig.mover->IsLadder);
  // The position is taken while the player is still a child of the lift. Letting go must keep the
  // place in the world, not the local offset from the lift.
  const Vec3 world = rig.object->transform().position();
  Leave(ladder);
  EXPECT_EQ(rig.object->transform().parent(), nullptr);
  EXPECT_EQ(rig.object->transform().position(), world);
  EXPECT_FALSE(rig.mover->IsLadder);
}

TEST_F(Contacts, RidingAPlatformMovesThePlayerWithIt) {
  GameObject& platform = Thing("Platform", "Platform", {0, 19, 0});
  Start();
  Enter(platform);
  const Vec3 before = rig.object->transform().position();
  // No frame runs after the move, so the player can follow only through the parent's transform.
  platform.transform().SetPosition(platform.transform().position() + Vec3(2, 0, 0));
  EXPECT_NEAR(rig.object->transform().position().x, before.x + 2, 1e-4);
}

// Stepping from one platform onto the next: leaving the first must not drop the rider off
// the second.
TEST_F(Contacts, LeavingAPlatformOnlyLetsGoOfThePlatformRidden) {
  GameObject& first = Thing("First", "Platform", {0, 19, 0});
  GameObject& second = Thing("Second", "Platform", {1, 19, 0});
  Start();
  Enter(first);
  // The second contact begins before the first has ended, so the player already belongs to the
  // second platform when the first is left.
  Enter(second);
  Leave(first);
  EXPECT_EQ(rig.object->transform().parent(), &second.transform());
  Leave(second);
  EXPECT_EQ(rig.object->transform().parent(), nullptr);
}

// The world holds no counters for coins or stars, so the handler has to cope with their absence;
// neither contact may count as arrows or attach the player.
TEST_F(Contacts, CoinsAndStarsWithoutTheirCountersCountNothingAndDoNotFail) {
  GameObject& coin = Thing("Coin", "Coins");
  GameObject& star = Thing("Star", "Star");
  Start();
  Enter(coin);
  Enter(star);
  EXPECT_EQ(rig.inventory->arrow(), 0);
  EXPECT_EQ(rig.object->transform().parent(), nullptr);
}

// An idle knight on a moving platform moves exactly as far as the platform, whichever way it
// goes: friction adds nothing to the ride.
TEST(PlatformRide, AnIdlePlayerMovesExactlyWithThePlatform) {
  // Unlike the contacts above, these rides go through the physics: the player lands, the trigger
  // attaches it, and each direction starts in a fresh world.
  for (Vec2 travel : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{2, 0.5f}}) {
    TestWorld w{GameLayers()};
    GameObject& platform = w.Object("Platform", nullptr, {0, 0, 0});
    platform.SetTag(PlayerCollision::PlatformTag);
    platform.SetLayer(w.scene->LayerIndex("Ground"));
    platform.AddComponent<Body>().SetBodyType(BodyType::Kinematic);
    platform.AddComponent<BoxCollider>().SetSize({5, 0.5f});
    auto& top = platform.AddComponent<BoxCollider>();
    // The trigger is 0.4 high and centred 0.45 up, so it spans 0.25 to 0.65 and begins exactly
    // where the solid collider, 0.5 high, ends. Whoever stands on the platform is inside it.
    top.SetSize({4.8f, 0.4f});
    top.SetOffset({0, 0.45f});
    top.SetIsTrigger(true);
    PlayerRig rig{w, {0, 1.05f, 0}};
    w.Begin();
    w.RunSeconds(0.5);  // lands and settles
    // The ride means nothing unless the landing has attached the player, so the test stops here if
    // it has not.
    ASSERT_EQ(rig.object->transform().parent(), &platform.transform());
    const Vec3 start = rig.object->transform().position();
    for (int frame = 1; frame <= 60; ++frame) {  // code moves the platform over one second
      // Each position is computed from the frame number rather than added up, so no rounding error
      // builds up: for a travel of 2 and 0.5, frame 30 gives 1 and 0.25, and frame 60 the full
      // distance.
      platform.transform().SetPosition({travel.x * frame / 60, travel.y * frame / 60, 0});
      w.Frame();
    }
    w.Frames(2);
    const Vec3 moved = rig.object->transform().position() - start;
    EXPECT_NEAR(moved.x, travel.x, 0.01) << "travel " << travel.x << ", " << travel.y;
    EXPECT_NEAR(moved.y, travel.y, 0.01) << "travel " << travel.x << ", " << travel.y;
  }
}

}  // namespace
}  // namespace ek::test
