#include <gtest/gtest.h>

#include <algorithm>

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

// Box2D pairs nothing without a dynamic body; the world pairs a kinematic body with static and
// kinematic colliders itself, as a moving platform, an elevator or a walker needs.
struct KinematicCase {
  const char* name;
  BodyType zoneBody;  // Static: no Body at all
  bool zoneIsTrigger;
  BodyType travellerBody;
  bool travellerIsTrigger;
  bool meets;
  friend void PrintTo(const KinematicCase& c, std::ostream* os) { *os << c.name; }
};

class KinematicPairs : public TriggerTest, public ::testing::WithParamInterface<KinematicCase> {};

TEST_P(KinematicPairs, ACodeMovedBodyPassesThroughOnceWithBothMoments) {
  const KinematicCase& c = GetParam();
  GameObject& zone = w.Object("Zone");
  if (c.zoneBody != BodyType::Static) AddBody(zone, c.zoneBody);
  AddBox(zone, {2, 2}, c.zoneIsTrigger);
  zone.AddComponent<TriggerProbe>(&log);
  GameObject& traveller = w.Object("Traveller", nullptr, {-3, 0, 0});
  AddBody(traveller, c.travellerBody, 0);
  AddBox(traveller, {0.5f, 0.5f}, c.travellerIsTrigger);
  traveller.AddComponent<TriggerProbe>(&log);
  w.Begin();
  for (int frame = 0; frame < 90; ++frame) {  // 6 units in 1.5 s, moved by code every frame
    traveller.transform().SetPosition({-3 + frame * (6.0f / 90), 0, 0});
    w.Frame();
  }
  Steps(w, counter, 2);
  const Moments both{"Zone.Enter(Traveller)", "Traveller.Enter(Zone)", "Zone.Exit(Traveller)", "Traveller.Exit(Zone)"};
  const Moments travellerFirst{"Traveller.Enter(Zone)", "Zone.Enter(Traveller)", "Traveller.Exit(Zone)",
                               "Zone.Exit(Traveller)"};
  if (!c.meets) EXPECT_TRUE(log.empty());
  else EXPECT_EQ(log, c.zoneIsTrigger ? both : travellerFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, KinematicPairs,
    ::testing::Values(KinematicCase{"WalkerThroughStaticArea", BodyType::Static, true, BodyType::Kinematic, false, true},
                      KinematicCase{"PlatformTriggerOverStaticGround", BodyType::Static, false, BodyType::Kinematic, true, true},
                      KinematicCase{"KinematicThroughKinematicArea", BodyType::Kinematic, true, BodyType::Kinematic, false, true},
                      KinematicCase{"SolidKinematicThroughSolidStatic", BodyType::Static, false, BodyType::Kinematic, false, false},
                      KinematicCase{"StaticMovedThroughStaticArea", BodyType::Static, true, BodyType::Static, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, AKinematicBodyRestingInAnAreaEntersOnceAndLeavesWhenMovedAway) {
  Zone();
  GameObject& lift = w.Object("Lift");
  AddBody(lift, BodyType::Kinematic);
  AddBox(lift, {1, 1});
  lift.AddComponent<TriggerProbe>(&log);
  w.Begin();
  Steps(w, counter, 10);
  EXPECT_EQ(log, (Moments{"Zone.Enter(Lift)", "Lift.Enter(Zone)"}));
  lift.transform().SetPosition({0, 1.2f, 0});  // still overlapping at the edge
  Steps(w, counter, 3);
  EXPECT_EQ(log.size(), 2u);
  lift.transform().SetPosition({0, 1.8f, 0});
  Steps(w, counter, 3);
  EXPECT_EQ(log, (Moments{"Zone.Enter(Lift)", "Lift.Enter(Zone)", "Zone.Exit(Lift)", "Lift.Exit(Zone)"}));
}

// A kinematic body keeps the static areas around it from step to step; whatever changes the
// world around it, it must still enter and leave exactly when its shape does.
class RestingKinematic;
struct RestingCase {
  const char* name;
  bool zoneFirst;  // the area is there when the scene begins
  void (*change)(RestingKinematic& t, GameObject* zone, GameObject& lift);
  Moments expected;  // after the change
};

class RestingKinematic : public TriggerTest, public ::testing::WithParamInterface<RestingCase> {
 public:
  TestWorld& world() { return w; }
  GameObject& NewZone(Vec3 at) {
    GameObject& z = Zone();
    z.transform().SetPosition(at);
    return z;
  }
  GameObject& NewLift(const std::string& name) {
    GameObject& lift = w.Object(name);
    AddBody(lift, BodyType::Kinematic);
    AddBox(lift, {1, 1});
    lift.AddComponent<TriggerProbe>(&log);
    return lift;
  }
  GameObject& NewArrow() { return Mover("Arrow", {5, 0, 0}); }
};

TEST_P(RestingKinematic, PairsFollowTheWorldAroundIt) {
  const RestingCase& c = GetParam();
  GameObject* zone = c.zoneFirst ? &Zone() : nullptr;
  GameObject& lift = NewLift("Lift");
  w.Begin();
  Steps(w, counter, 5);
  log.clear();
  c.change(*this, zone, lift);
  w.Frame();
  Steps(w, counter, 5);
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingKinematic,
    ::testing::Values(
        RestingCase{"AreaAddedAroundIt", false, [](RestingKinematic& t, GameObject*, GameObject&) { t.NewZone({0, 0, 0}); },
                    {"Zone.Enter(Lift)", "Lift.Enter(Zone)"}},
        RestingCase{"AreaDestroyed", true,
                    [](RestingKinematic& t, GameObject* z, GameObject&) { t.world().scene->Destroy(*z); },
                    {"Lift.Exit(Zone)"}},
        RestingCase{"AreaMovedOntoIt", false,
                    [](RestingKinematic& t, GameObject*, GameObject&) {
                      GameObject& z = t.NewZone({0, 8, 0});
                      t.world().Frame();
                      z.transform().SetPosition({0, 0, 0});
                    },
                    {"Zone.Enter(Lift)", "Lift.Enter(Zone)"}},
        // Close enough to be among its neighbours, then grown until it reaches the lift.
        RestingCase{"AreaNearbyGrowsToReachIt", false,
                    [](RestingKinematic& t, GameObject*, GameObject&) {
                      GameObject& z = t.NewZone({0, 1.6f, 0});  // 0.1 clear of the lift's top
                      t.world().Frame();
                      t.world().Frame();
                      z.GetComponent<BoxCollider>()->SetSize({2, 2.6f});
                    },
                    {"Zone.Enter(Lift)", "Lift.Enter(Zone)"}},
        // Bodies that come and go elsewhere (arrows shot and ended) change nothing for it.
        RestingCase{"ArrowsComeAndGoNearby", true,
                    [](RestingKinematic& t, GameObject*, GameObject&) {
                      for (int i = 0; i < 3; ++i) {
                        GameObject& arrow = t.NewArrow();
                        t.world().Frame();
                        t.world().scene->Destroy(arrow);
                        t.world().Frame();
                      }
                    },
                    {}},
        // A kinematic body that joins after the start, or turns kinematic again, pairs like the others.
        RestingCase{"SecondLiftSpawnedInside", true, [](RestingKinematic& t, GameObject*, GameObject&) { t.NewLift("Other"); },
                    {"Zone.Enter(Other)", "Other.Enter(Zone)"}},
        RestingCase{"LiftTurnsDynamicAndBack", true,
                    [](RestingKinematic& t, GameObject*, GameObject& lift) {
                      Body& body = *lift.GetComponent<Body>();
                      body.SetGravityScale(0);
                      body.SetBodyType(BodyType::Dynamic);
                      t.world().Frame();
                      body.SetBodyType(BodyType::Kinematic);
                      t.world().Frame();
                      lift.transform().SetPosition({0, 5, 0});
                    },
                    {"Zone.Exit(Lift)", "Lift.Exit(Zone)"}},
        // Another kinematic body leaving the world shifts the list the lift is kept in: the lift
        // still knows its area and leaves it when moved away.
        RestingCase{"OtherLiftDestroyedThenItMoves", true,
                    [](RestingKinematic& t, GameObject*, GameObject& lift) {
                      GameObject& early = t.NewLift("Early");
                      early.transform().SetPosition({-20, 0, 0});
                      t.world().Frame();
                      t.world().Frame();
                      t.world().scene->Destroy(early);
                      t.world().Frame();
                      t.world().Frame();
                      lift.transform().SetPosition({0, 5, 0});
                    },
                    {"Zone.Exit(Lift)", "Lift.Exit(Zone)"}},
        // Switched off and on in one frame: its record is made anew, and the resting lift
        // leaves it and enters it again.
        RestingCase{"AreaSwitchedOffAndOn", true,
                    [](RestingKinematic&, GameObject* z, GameObject&) {
                      BoxCollider& area = *z->GetComponent<BoxCollider>();
                      area.SetEnabled(false);
                      area.SetEnabled(true);
                    },
                    {"Zone.Exit(Lift)", "Lift.Exit(Zone)", "Zone.Enter(Lift)", "Lift.Enter(Zone)"}},
        // More areas at once than a walker usually overlaps: each entered once, each left once.
        RestingCase{"SixAreasAroundItThenMovedAway", false,
                    [](RestingKinematic& t, GameObject*, GameObject& lift) {
                      for (int i = 0; i < 6; ++i) t.NewZone({0.1f * i, 0, 0});
                      for (int i = 0; i < 4; ++i) t.world().Frame();
                      lift.transform().SetPosition({0, 8, 0});
                    },
                    [] {
                      Moments m;
                      for (int i = 0; i < 6; ++i) m.insert(m.end(), {"Zone.Enter(Lift)", "Lift.Enter(Zone)"});
                      for (int i = 0; i < 6; ++i) m.insert(m.end(), {"Zone.Exit(Lift)", "Lift.Exit(Zone)"});
                      return m;
                    }()},
        // The same while many records go at once: the area's new record may take the very
        // place its old one had.
        RestingCase{"AreaSwitchedOffAndOnWhileManyGo", true,
                    [](RestingKinematic& t, GameObject* z, GameObject&) {
                      std::vector<GameObject*> crates;
                      for (int i = 0; i < 70; ++i) {
                        crates.push_back(&t.world().Object("Crate", nullptr, {100.0f + 2 * i, 0, 0}));
                        AddBox(*crates.back(), {1, 1});
                      }
                      t.world().Frame();
                      t.world().Frame();
                      for (GameObject* crate : crates) t.world().scene->Destroy(*crate);
                      t.world().Frame();  // gone at the frame's end: the area goes after them
                      BoxCollider& area = *z->GetComponent<BoxCollider>();
                      area.SetEnabled(false);
                      area.SetEnabled(true);
                    },
                    {"Zone.Exit(Lift)", "Lift.Exit(Zone)", "Zone.Enter(Lift)", "Lift.Enter(Zone)"}},
        // Solid on solid pairs nothing; once the lift's collider is a trigger it enters the
        // ground it rests in, without moving.
        RestingCase{"LiftTurnsTriggerInSolidGround", false,
                    [](RestingKinematic& t, GameObject*, GameObject& lift) {
                      AddBox(t.world().Object("Ground"), {4, 1});
                      t.world().Frame();
                      t.world().Frame();
                      lift.GetComponent<BoxCollider>()->SetIsTrigger(true);
                    },
                    {"Lift.Enter(Ground)"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
        LeaveCase{"BodyTurnsKinematic",  // a kinematic body stays in a static area: no moment
                  [](TestWorld&, GameObject&, GameObject& p) { p.GetComponent<Body>()->SetBodyType(BodyType::Kinematic); },
                  {}},
        LeaveCase{"BodyTurnsStatic",  // static bodies do not meet static areas
                  [](TestWorld&, GameObject&, GameObject& p) { p.GetComponent<Body>()->SetBodyType(BodyType::Static); },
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

// Layers a scene keeps apart neither push each other nor report each other's triggers; every
// other pair of layers meets as before.
TEST(LayerCollisions, IgnoredPairsPassThroughAndReportNothing) {
  Moments log;
  TestWorld w{{"Default", "Ground", "Enemy", "Coin"}};
  w.scene->IgnoreLayerCollision(w.scene->LayerIndex("Enemy"), w.scene->LayerIndex("Enemy"));
  w.scene->IgnoreLayerCollision(w.scene->LayerIndex("Enemy"), w.scene->LayerIndex("Coin"));
  StepCounter& counter = w.Object("Clock").AddComponent<StepCounter>();
  const auto place = [&](const char* name, const char* layer, Vec3 at, BodyType type, bool trigger) -> GameObject& {
    GameObject& g = w.Object(name, nullptr, at);
    g.SetLayer(w.scene->LayerIndex(layer));
    if (type != BodyType::Static) AddBody(g, type, 0);
    AddBox(g, {1, 1}, trigger);
    g.AddComponent<TriggerProbe>(&log);
    return g;
  };
  GameObject& a = place("GoblinA", "Enemy", {-2, 0, 0}, BodyType::Dynamic, false);
  GameObject& b = place("GoblinB", "Enemy", {2, 0, 0}, BodyType::Dynamic, false);
  place("Coin", "Coin", {0, 0, 0}, BodyType::Static, true);
  place("Wall", "Ground", {6, 0, 0}, BodyType::Static, false);
  a.GetComponent<Body>()->SetVelocity({4, 0});
  b.GetComponent<Body>()->SetVelocity({-4, 0});
  w.Begin();
  Steps(w, counter, 50);  // one second: each crosses the other's start
  EXPECT_GT(a.transform().position().x, 1.5f) << "enemies walk through each other";
  EXPECT_LT(b.transform().position().x, -1.5f);
  EXPECT_TRUE(log.empty()) << "the coin noticed no enemy";
  a.GetComponent<Body>()->SetVelocity({4, 0});
  Steps(w, counter, 100);
  EXPECT_LT(a.transform().position().x, 5.5f) << "but the wall still stops them";
}

}  // namespace

namespace {

// A knight with colliders on itself and on two children (a shield in front, a cape behind),
// crossing a static area from left to right: each collider enters and leaves on its own, in
// the order it reaches the area. Halfway, the shield's collider is switched off and a lance
// is added in front: the shield leaves at once, the lance enters, and the rest carry on.
class SeveralColliders : public TriggerTest, public ::testing::WithParamInterface<BodyType> {};

TEST_P(SeveralColliders, EachEntersAndLeavesOnItsOwnWhenOneIsSwappedMidway) {
  Zone();
  GameObject& knight = w.Object("Knight", nullptr, {-5, 0, 0});
  Body& body = AddBody(knight, GetParam(), 0);
  AddBox(knight, {0.5f, 0.5f});
  knight.AddComponent<TriggerProbe>(&log);
  GameObject& shield = w.Object("Shield", &knight.transform(), {1, 0, 0});
  AddBox(shield, {0.5f, 0.5f});
  shield.AddComponent<TriggerProbe>(&log);
  GameObject& cape = w.Object("Cape", &knight.transform(), {-1, 0, 0});
  AddBox(cape, {0.5f, 0.5f});
  cape.AddComponent<TriggerProbe>(&log);
  body.SetVelocity({4, 0});
  w.Begin();
  while (knight.transform().position().x < -0.8f) w.Frame();  // shield and knight inside, cape not yet
  EXPECT_EQ(log, (Moments{"Zone.Enter(Shield)", "Shield.Enter(Zone)", "Zone.Enter(Knight)", "Knight.Enter(Zone)"}));
  log.clear();
  shield.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(log, (Moments{"Zone.Exit(Shield)", "Shield.Exit(Zone)"}));
  log.clear();
  GameObject& lance = w.Object("Lance", &knight.transform(), {0.5f, 0, 0});
  AddBox(lance, {0.5f, 0.5f});
  lance.AddComponent<TriggerProbe>(&log);
  while (knight.transform().position().x < 3.0f) w.Frame();
  EXPECT_EQ(log, (Moments{"Zone.Enter(Lance)", "Lance.Enter(Zone)", "Zone.Enter(Cape)", "Cape.Enter(Zone)",
                          "Zone.Exit(Lance)", "Lance.Exit(Zone)", "Zone.Exit(Knight)", "Knight.Exit(Zone)",
                          "Zone.Exit(Cape)", "Cape.Exit(Zone)"}));
  EXPECT_EQ(lance.GetComponent<BoxCollider>()->attachedBody(), &body);
}

INSTANTIATE_TEST_SUITE_P(Bodies, SeveralColliders, ::testing::Values(BodyType::Dynamic, BodyType::Kinematic),
                         [](const auto& info) { return info.param == BodyType::Dynamic ? "Dynamic" : "Kinematic"; });

// A body switched off inside an area leaves its colliders behind as static ones, which do not
// meet a static area: each leaves once (the last attached first); switched on, each enters again.
TEST_F(TriggerTest, ABodySwitchedOffInsideAnAreaLetsEachColliderLeaveOnce) {
  Zone();
  GameObject& knight = Mover("Knight", {0, 0, 0});
  for (const char* name : {"Shield", "Cape"}) {
    GameObject& part = w.Object(name, &knight.transform(), {name[0] == 'S' ? 0.6f : -0.6f, 0, 0});
    AddBox(part, {0.3f, 0.3f});
    part.AddComponent<TriggerProbe>(&log);
  }
  w.Begin();
  Steps(w, counter, 3);
  log.clear();
  Body& body = *knight.GetComponent<Body>();
  body.SetEnabled(false);
  Steps(w, counter, 2);
  EXPECT_EQ(log, (Moments{"Zone.Exit(Cape)", "Cape.Exit(Zone)", "Zone.Exit(Shield)", "Shield.Exit(Zone)",
                          "Zone.Exit(Knight)", "Knight.Exit(Zone)"}));
  log.clear();
  body.SetEnabled(true);
  Steps(w, counter, 2);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Moments{"Cape.Enter(Zone)", "Knight.Enter(Zone)", "Shield.Enter(Zone)", "Zone.Enter(Cape)",
                          "Zone.Enter(Knight)", "Zone.Enter(Shield)"}));
}

// Eight movers in one wide area at once, entering one after another; some leave from the
// middle of its list, and the area switched off lets the rest leave, the last to come first.
TEST_F(TriggerTest, AnAreaWithManyInsideLetsEachLeaveOnceInItsTurn) {
  GameObject& zone = w.Object("Zone");
  AddBox(zone, {20, 2}, true);
  zone.AddComponent<TriggerProbe>(&log);
  std::vector<GameObject*> movers;
  for (int i = 0; i < 8; ++i) {
    movers.push_back(&Mover("M" + std::to_string(i), {-11 - 0.4f * i, 0, 0}));
    movers.back()->GetComponent<Body>()->SetVelocity({4, 0});
  }
  w.Begin();
  Steps(w, counter, 50);
  Moments entered;
  for (int i = 0; i < 8; ++i) {
    const std::string m = "M" + std::to_string(i);
    entered.insert(entered.end(), {"Zone.Enter(" + m + ")", m + ".Enter(Zone)"});
  }
  ASSERT_EQ(log, entered);
  log.clear();
  for (int i : {3, 0, 6}) w.scene->Destroy(*movers[i]);
  w.Frame();  // destroyed at the frame's end: they hear nothing more
  movers[5]->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(w, counter, 5);
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(log, (Moments{"Zone.Exit(M3)", "Zone.Exit(M0)", "Zone.Exit(M6)", "Zone.Exit(M5)", "M5.Exit(Zone)",
                          "Zone.Exit(M7)", "M7.Exit(Zone)", "Zone.Exit(M4)", "M4.Exit(Zone)", "Zone.Exit(M2)",
                          "M2.Exit(Zone)", "Zone.Exit(M1)", "M1.Exit(Zone)"}));
  log.clear();
  Steps(w, counter, 5);
  EXPECT_TRUE(log.empty());
}

}  // namespace
