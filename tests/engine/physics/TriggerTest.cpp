#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace ek;
using namespace ek::test;

namespace {

using Moments = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
 protected:
  TestWorld w;
  StepCounter& counter = w.Object("Clock").AddComponent<StepCounter>();
  Moments log;

  // A static trigger area at the origin, 2 x 2.
  GameObject& Zone() {
    GameObject& z = w.Object("Zone");
    AddBox(z, {2, 2}, true);
    z.AddComponent<TriggerProbe>(&log);
    return z;
  }
  // A weightless dynamic box.
  GameObject& Mover(const std::string& name, Vec3 at, bool trigger = false) {
    GameObject& m = w.Object(name, nullptr, at);
    AddBody(m, BodyType::Dynamic, 0);
    AddBox(m, {0.5f, 0.5f}, trigger);
    m.AddComponent<TriggerProbe>(&log);
    return m;
  }
};

}  // namespace

class PassThroughTest : public TriggerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PassThroughTest, EnterAndExitOncePerPairToBothObjects) {
  Zone();
  GameObject& ball = Mover("Ball", {-3, 0, 0}, GetParam());
  ball.GetComponent<Body>()->SetVelocity({5, 0});
  w.Begin();
  Steps(w, counter, 40);
  Steps(w, counter, 40);  // 1.6 s at 5 units/s: from x = -3 well past the zone
  EXPECT_GT(ball.transform().position().x, 3.0f);
  EXPECT_EQ(log, (Moments{"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Exit(Ball)", "Ball.Exit(Zone)"}));
}

// A solid ball and a trigger ball (trigger against trigger reports too).
INSTANTIATE_TEST_SUITE_P(SolidAndTrigger, PassThroughTest, ::testing::Bool());

TEST_F(TriggerTest, CollidersOfOneBodyDoNotReportEachOther) {
  GameObject& player = Mover("Player", {0, 0, 0});
  GameObject& feet = w.Object("Feet", &player.transform(), {0, -0.3f, 0});
  AddBox(feet, {0.4f, 0.2f}, true);
  feet.AddComponent<TriggerProbe>(&log);
  w.Begin();
  Steps(w, counter, 5);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, StaticAndKinematicDoNotMeetWithoutADynamicBody) {
  Zone();
  GameObject& walker = w.Object("Walker");
  AddBody(walker, BodyType::Kinematic);
  AddBox(walker, {1, 1});
  w.Begin();
  Steps(w, counter, 5);
  EXPECT_TRUE(log.empty());
}

struct LeaveCase {
  const char* name;
  void (*leave)(TestWorld&, GameObject& zone, GameObject& player);
  Moments expected;
};

class LeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingTheWorldSendsExitExactlyOnce) {
  GameObject& zone = Zone();
  GameObject& player = Mover("Player", {0, 0, 0});
  w.Begin();
  Steps(w, counter, 3);
  ASSERT_EQ(log, (Moments{"Zone.Enter(Player)", "Player.Enter(Zone)"}));
  log.clear();
  GetParam().leave(w, zone, player);
  w.Frame();  // a destroyed object goes at the end of the frame
  Steps(w, counter, 5);
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled",
                  [](TestWorld&, GameObject&, GameObject& p) { p.GetComponent<BoxCollider>()->SetEnabled(false); },
                  {"Zone.Exit(Player)", "Player.Exit(Zone)"}},
        LeaveCase{"ZoneDisabled",
                  [](TestWorld&, GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
                  {"Zone.Exit(Player)", "Player.Exit(Zone)"}},
        // An inactive or destroyed object hears nothing more; the area still learns it left.
        LeaveCase{"ObjectDeactivated", [](TestWorld&, GameObject&, GameObject& p) { p.SetActive(false); },
                  {"Zone.Exit(Player)"}},
        LeaveCase{"ObjectDestroyed", [](TestWorld& w, GameObject&, GameObject& p) { w.scene->Destroy(p); },
                  {"Zone.Exit(Player)"}},
        LeaveCase{"BodyDisabled",  // its collider becomes static: a static box does not meet a static area
                  [](TestWorld&, GameObject&, GameObject& p) { p.GetComponent<Body>()->SetEnabled(false); },
                  {"Zone.Exit(Player)", "Player.Exit(Zone)"}},
        LeaveCase{"TeleportedAway",
                  [](TestWorld&, GameObject&, GameObject& p) { p.transform().SetPosition({10, 0, 0}); },
                  {"Zone.Exit(Player)", "Player.Exit(Zone)"}},
        // Changes that Box2D itself does not report as an end of contact.
        LeaveCase{"ZoneTurnsSolid",
                  [](TestWorld&, GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetIsTrigger(false); },
                  {"Zone.Exit(Player)", "Player.Exit(Zone)"}},
        LeaveCase{"BodyTurnsKinematic",  // kinematic and static bodies do not meet
                  [](TestWorld&, GameObject&, GameObject& p) { p.GetComponent<Body>()->SetBodyType(BodyType::Kinematic); },
                  {"Zone.Exit(Player)", "Player.Exit(Zone)"}},
        // An area without a Body that code moves (a lift's trigger) is static, and still moves.
        LeaveCase{"ZoneMovedAway",
                  [](TestWorld&, GameObject& z, GameObject&) { z.transform().SetPosition({0, 10, 0}); },
                  {"Zone.Exit(Player)", "Player.Exit(Zone)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
  Zone();
  GameObject& player = Mover("Player", {0, 0, 0});
  w.Begin();
  Steps(w, counter, 3);
  BoxCollider& box = *player.GetComponent<BoxCollider>();
  box.SetEnabled(false);
  box.SetEnabled(true);
  Steps(w, counter, 3);
  EXPECT_EQ(log, (Moments{"Zone.Enter(Player)", "Player.Enter(Zone)", "Zone.Exit(Player)", "Player.Exit(Zone)",
                      "Zone.Enter(Player)", "Player.Enter(Zone)"}));
}

TEST_F(TriggerTest, RebuildingAColliderInsideAnAreaSendsNothing) {
  Zone();
  GameObject& player = Mover("Player", {0, 0, 0});
  w.Begin();
  Steps(w, counter, 3);
  log.clear();
  player.transform().SetLocalEulerAngles({0, 180, 0});
  Steps(w, counter, 3);
  player.GetComponent<BoxCollider>()->SetSize({0.6f, 0.6f});
  Steps(w, counter, 3);
  player.GetComponent<BoxCollider>()->SetIsTrigger(true);  // trigger against trigger: still inside
  Steps(w, counter, 3);
  player.GetComponent<Body>()->SetBodyType(BodyType::Kinematic);
  player.GetComponent<Body>()->SetBodyType(BodyType::Dynamic);
  Steps(w, counter, 3);
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST_F(TriggerTest, ACallbackThatDeactivatesTheOtherObjectIsSafe) {
  // A pickup: the coin switches itself off when something enters it.
  class Pickup : public Component {
    EK_COMPONENT(Pickup)
   public:
    void OnTriggerEnter(Collider2D&) override { gameObject().SetActive(false); }
  };
  GameObject& coin = w.Object("Coin");
  AddCircle(coin, 0.3f, true);
  coin.AddComponent<Pickup>();
  coin.AddComponent<TriggerProbe>(&log);
  Mover("Player", {0, 0, 0});
  w.Begin();
  Steps(w, counter, 5);
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(log, (Moments{"Coin.Enter(Player)", "Player.Enter(Coin)", "Player.Exit(Coin)"}));
}

// An area that code slides across a player who stands still (nothing in the world sleeps).
class Sweeper : public Component {
  EK_COMPONENT(Sweeper)
 public:
  void Update() override { transform().SetPosition(transform().position() + Vec3(4 * time().deltaTime, 0, 0)); }
};

TEST_F(TriggerTest, AnAreaMovedByCodeFindsAStillPlayer) {
  GameObject& zone = Zone();
  zone.transform().SetPosition({-4, 0, 0});
  zone.AddComponent<Sweeper>();
  Mover("Player", {0, 0, 0});
  w.Begin();
  w.RunSeconds(2.5);  // from x = -4 to x = 6
  EXPECT_EQ(log, (Moments{"Zone.Enter(Player)", "Player.Enter(Zone)", "Zone.Exit(Player)", "Player.Exit(Zone)"}));
}
