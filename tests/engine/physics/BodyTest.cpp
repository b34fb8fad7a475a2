#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Registry.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace ek;
using namespace ek::test;


// Members are built in declaration order: the clock needs the world first.
class BodyStepTest : public ::testing::Test {
 protected:
  TestWorld w;
  StepCounter& counter = w.Object("Clock").AddComponent<StepCounter>();
  GameObject& Make(const std::string& name, Vec3 at, BodyType type, float gravityScale = 1) {
    GameObject& g = w.Object(name, nullptr, at);
    AddBody(g, type, gravityScale);
    AddBox(g, {1, 1});
    return g;
  }
};

TEST_F(BodyStepTest, DynamicBoxFallsAndRestsOnStaticGround) {
  GameObject& ground = w.Object("Ground", nullptr, {0, -0.5f, 0});
  AddBox(ground, {10, 1});  // no Body: part of the static world, top face at y = 0
  GameObject& box = Make("Box", {0, 3, 0}, BodyType::Dynamic);
  w.Begin();
  Steps(w, counter, 10);
  EXPECT_LT(box.transform().position().y, 3.0f);
  Steps(w, counter, 150);
  // Resting on the ground: its centre half a unit above the top face (Box2D keeps a skin of
  // about a centimetre between polygons).
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(box.GetComponent<Body>()->velocity().y, 0.0f, 0.01f);
  EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ground.transform().position().y, -0.5f);
}

struct GravityCase {
  float scale;
  float velocityAfterOneSecond;
};

class GravityScaleTest : public BodyStepTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityScaleTest, VelocityGrowsByScaledGravity) {
  GameObject& box = Make("Box", {0, 10, 0}, BodyType::Dynamic, GetParam().scale);
  w.Begin();
  Steps(w, counter, 50);
  EXPECT_NEAR(box.GetComponent<Body>()->velocity().y, GetParam().velocityAfterOneSecond, 1e-3f);
  if (GetParam().scale == 0) {
    EXPECT_FLOAT_EQ(box.transform().position().y, 10.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest,
                         ::testing::Values(GravityCase{0, 0}, GravityCase{1, -9.81f}, GravityCase{2, -19.62f}));

TEST_F(BodyStepTest, GravityComesFromTheScene) {
  w.scene->SetGravity({1, -5});
  GameObject& box = Make("Box", {0, 10, 0}, BodyType::Dynamic);
  w.Begin();
  Steps(w, counter, 50);
  EXPECT_NEAR(box.GetComponent<Body>()->velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(box.GetComponent<Body>()->velocity().y, -5.0f, 1e-4f);
}

TEST_F(BodyStepTest, ImpulseChangesVelocityAtOnceForceForOneStepOnly) {
  GameObject& a = Make("A", {0, 0, 0}, BodyType::Dynamic, 0);
  GameObject& b = Make("B", {5, 0, 0}, BodyType::Dynamic, 0);
  Body& impulsed = *a.GetComponent<Body>();
  Body& forced = *b.GetComponent<Body>();
  impulsed.SetMass(2);
  forced.SetMass(2);
  w.Begin();
  Steps(w, counter, 1);
  impulsed.AddImpulse({4, 0});
  forced.AddForce({4, 0});
  EXPECT_NEAR(impulsed.velocity().x, 2.0f, 1e-5f);  // impulse / mass, before any step
  EXPECT_FLOAT_EQ(forced.velocity().x, 0.0f);
  Steps(w, counter, 1);
  EXPECT_NEAR(forced.velocity().x, 4 * 0.02f / 2, 1e-6f);  // force * step / mass
  Steps(w, counter, 5);
  EXPECT_NEAR(forced.velocity().x, 0.04f, 1e-6f);  // the force is gone after its step
  EXPECT_NEAR(impulsed.velocity().x, 2.0f, 1e-5f);
}

TEST_F(BodyStepTest, ImpulseInStartReachesABodyCreatedInTheSameFrame) {
  GameObject& a = Make("A", {0, 0, 0}, BodyType::Dynamic, 0);
  w.Begin();
  a.GetComponent<Body>()->AddImpulse({3, 0});  // before the first step: the body is created on demand
  EXPECT_NEAR(a.GetComponent<Body>()->velocity().x, 3.0f, 1e-5f);
}

TEST_F(BodyStepTest, VelocitySetBeforeTheBodyExistsIsKept) {
  GameObject& a = Make("A", {0, 0, 0}, BodyType::Dynamic, 0);
  a.GetComponent<Body>()->SetVelocity({1, 2});
  w.Begin();
  Steps(w, counter, 50);
  EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(a.transform().position().y, 2.0f, 1e-4f);
}

TEST_F(BodyStepTest, MovingAParentMovesAChildBody) {
  GameObject& platform = w.Object("Platform", nullptr, {0, 0, 0});
  GameObject& crate = w.Object("Crate", &platform.transform(), {0, 1, 0});
  AddBody(crate, BodyType::Dynamic, 0);
  AddBox(crate, {1, 1});
  w.Begin();
  Steps(w, counter, 1);
  crate.GetComponent<Body>()->SetVelocity({1, 0});
  platform.transform().SetPosition({5, 0, 0});
  Steps(w, counter, 1);
  EXPECT_NEAR(crate.transform().position().x, 5.02f, 1e-4f);  // teleported, then one step at 1 unit/s
  EXPECT_TRUE(FoundAt(w, {5.02f, 1}, "Crate"));
  EXPECT_FALSE(FoundAt(w, {0, 1}, "Crate"));
  EXPECT_NEAR(crate.GetComponent<Body>()->velocity().x, 1.0f, 1e-5f);
}

TEST_F(BodyStepTest, KinematicBodyFollowsItsTransformExactly) {
  GameObject& k = Make("Lift", {0, 0, 0}, BodyType::Kinematic);
  w.Begin();
  Steps(w, counter, 1);
  k.transform().SetPosition({3, 1, 0});
  Steps(w, counter, 1);
  EXPECT_TRUE(FoundAt(w, {3, 1}, "Lift"));
  EXPECT_FALSE(FoundAt(w, {0, 0}, "Lift"));
  // The transform keeps exactly what code set; physics does not round it.
  EXPECT_EQ(k.transform().position(), Vec3(3, 1, 0));
  EXPECT_EQ(k.GetComponent<Body>()->velocity(), Vec2(0, 0));
}

// A platform that code slides every frame, as lifts and moving platforms do.
class Slider : public Component {
  EK_COMPONENT(Slider)
 public:
  void Update() override { transform().SetPosition(transform().position() + Vec3(speed * time().deltaTime, 0, 0)); }
  float speed = 1;
};

TEST_F(BodyStepTest, KinematicPlatformMovedByCodeCarriesARider) {
  GameObject& platform = w.Object("Platform", nullptr, {0, 0, 0});
  AddBody(platform, BodyType::Kinematic);
  AddBox(platform, {6, 0.5f});
  platform.AddComponent<Slider>();
  GameObject& rider = Make("Rider", {0, 0.8f, 0}, BodyType::Dynamic);
  w.Begin();
  w.RunSeconds(2);
  EXPECT_NEAR(platform.transform().position().x, 2.0f, 1e-3f);
  // Carried by friction (a platform that only jumped would leave it behind at x = 0); frames
  // and steps do not line up, so the platform's speed per step wavers and the rider slips a bit.
  EXPECT_GT(rider.transform().position().x, 1.4f);
  EXPECT_NEAR(rider.transform().position().y, 0.75f, 0.05f);
}

// Puts its object back at one point every frame, after the physics wrote its fall back.
class Holder : public Component {
  EK_COMPONENT(Holder)
 public:
  void Update() override { transform().SetPosition(at); }
  Vec3 at;
};

// Each step the body starts from where code put it back, the very values it was first
// seen at, though in between it wrote other values there: it never falls away.
TEST_F(BodyStepTest, ADynamicBodyPutBackByCodeEveryFrameStaysThere) {
  GameObject& held = Make("Held", {0, 3, 0}, BodyType::Dynamic);
  held.AddComponent<Holder>().at = {0, 3, 0};
  w.Begin();
  Steps(w, counter, 60);
  EXPECT_TRUE(FoundAt(w, {0, 3}, "Held"));
  EXPECT_FLOAT_EQ(held.transform().position().y, 3.0f);
}

TEST_F(BodyStepTest, MovePositionTeleportsBodyAndObjectAtOnce) {
  GameObject& a = Make("A", {0, 0, 0}, BodyType::Dynamic, 0);
  w.Begin();
  Steps(w, counter, 1);
  a.GetComponent<Body>()->MovePosition({-4, 2});
  EXPECT_EQ(a.transform().position(), Vec3(-4, 2, 0));
  EXPECT_TRUE(FoundAt(w, {-4, 2}, "A"));  // no step needed
}

TEST_F(BodyStepTest, DisabledBodyLeavesItsCollidersStaticAndComesBack) {
  GameObject& a = Make("A", {0, 5, 0}, BodyType::Dynamic);
  Body& body = *a.GetComponent<Body>();
  w.Begin();
  Steps(w, counter, 10);
  body.SetEnabled(false);
  const float y = a.transform().position().y;
  Steps(w, counter, 10);
  EXPECT_FLOAT_EQ(a.transform().position().y, y);
  EXPECT_TRUE(FoundAt(w, {0, y}, "A"));  // its collider stays, as part of the static world
  EXPECT_EQ(a.GetComponent<BoxCollider>()->attachedBody(), nullptr);
  body.SetEnabled(true);
  Steps(w, counter, 10);
  EXPECT_LT(a.transform().position().y, y);
  EXPECT_EQ(a.GetComponent<BoxCollider>()->attachedBody(), &body);
}

TEST_F(BodyStepTest, BodyAddedAfterItsColliderTakesTheColliderAlong) {
  GameObject& a = w.Object("A", nullptr, {0, 5, 0});
  AddBox(a, {1, 1});
  w.Begin();
  Steps(w, counter, 5);
  EXPECT_FLOAT_EQ(a.transform().position().y, 5.0f);
  AddBody(a, BodyType::Dynamic);
  Steps(w, counter, 20);
  EXPECT_LT(a.transform().position().y, 4.8f);
  EXPECT_TRUE(FoundAt(w, a.transform().position().xy(), "A"));
  EXPECT_FALSE(FoundAt(w, {0, 5}, "A"));
}

TEST_F(BodyStepTest, ChildCollidersMoveWithTheParentBodyAndMirrorWithItsFacing) {
  GameObject& knight = Make("Knight", {0, 0, 0}, BodyType::Kinematic);
  GameObject& sword = w.Object("Sword", &knight.transform(), {1.5f, 0, 0});
  AddBox(sword, {0.5f, 0.5f}, true);
  BoxCollider& shield = AddBox(knight, {0.3f, 0.3f}, true, {0, 1});
  shield.SetOffset({-0.7f, 1});
  w.Begin();
  Steps(w, counter, 1);
  EXPECT_EQ(sword.GetComponent<BoxCollider>()->attachedBody(), knight.GetComponent<Body>());
  EXPECT_TRUE(FoundAt(w, {1.5f, 0}, "Sword"));
  EXPECT_TRUE(FoundAt(w, {-0.7f, 1}, "Knight"));
  knight.transform().SetLocalEulerAngles({0, 180, 0});  // faces left
  Steps(w, counter, 1);
  EXPECT_TRUE(FoundAt(w, {-1.5f, 0}, "Sword"));
  EXPECT_FALSE(FoundAt(w, {1.5f, 0}, "Sword"));
  EXPECT_TRUE(FoundAt(w, {0.7f, 1}, "Knight"));
  // A child moved on its own moves its shape too.
  sword.transform().SetLocalPosition({3, 0, 0});
  Steps(w, counter, 1);
  EXPECT_TRUE(FoundAt(w, {-3, 0}, "Sword"));
}

TEST_F(BodyStepTest, WorldScaleScalesShapes) {
  GameObject& parent = w.Object("Parent", nullptr, {0, 0, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& big = w.Object("Big", &parent.transform(), {0, 0, 0});
  AddBox(big, {1, 1});
  GameObject& round = w.Object("Round", &parent.transform(), {5, 0, 0});  // at x = 10 in the world
  AddCircle(round, 0.5f);
  w.Begin();
  EXPECT_TRUE(FoundAt(w, {0.9f, 0.9f}, "Big"));
  EXPECT_FALSE(FoundAt(w, {1.2f, 0}, "Big"));
  EXPECT_TRUE(FoundAt(w, {10.9f, 0}, "Round"));
  EXPECT_FALSE(FoundAt(w, {11.2f, 0}, "Round"));
}

TEST_F(BodyStepTest, SettingsChangedThroughTheRegistryReachTheLiveBody) {
  GameObject& a = Make("A", {0, 5, 0}, BodyType::Dynamic);
  Body& body = *a.GetComponent<Body>();
  w.Begin();
  Steps(w, counter, 5);
  ASSERT_TRUE(Registry::SetField(body, "bodyType", Value(static_cast<int>(BodyType::Static))));
  ASSERT_TRUE(Registry::SetField(body, "gravityScale", Value(0.0f)));
  const float y = a.transform().position().y;
  Steps(w, counter, 5);
  EXPECT_FLOAT_EQ(a.transform().position().y, y);
  EXPECT_EQ(body.bodyType(), BodyType::Static);
  EXPECT_FLOAT_EQ(body.gravityScale(), 0.0f);
}

namespace {

// Ground with a ramp above it, down which boxes tumble.
void GroundAndRamp(TestWorld& w) {
  AddBox(w.Object("Ground", nullptr, {0, -0.5f, 0}), {20, 1});
  GameObject& ramp = w.Object("Ramp", nullptr, {-3, 1, 0});
  ramp.transform().SetLocalEulerAngles({0, 0, -25});
  AddBox(ramp, {6, 0.3f});
}

// Each box's x, y and turn, box by box.
std::vector<float> PosesOf(const std::vector<GameObject*>& boxes) {
  std::vector<float> out;
  for (const GameObject* b : boxes) {
    out.push_back(b->transform().position().x);
    out.push_back(b->transform().position().y);
    out.push_back(b->transform().localEulerAngles().z);
  }
  return out;
}

}  // namespace

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitIdenticalPoses) {
  auto run = [] {
    TestWorld w;
    GroundAndRamp(w);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i) {
      GameObject& b = w.Object("B" + std::to_string(i), nullptr, {-5.0f + 0.37f * i, 3.0f + 1.1f * i, 0});
      AddBody(b, BodyType::Dynamic);
      if (i % 3 == 0) AddCircle(b, 0.4f);
      else AddBox(b, {0.7f, 0.5f});
      boxes.push_back(&b);
    }
    w.Begin();
    w.RunSeconds(4);
    return PosesOf(boxes);
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
  EXPECT_NE(first[2], 0.0f);  // something turned: the run is not trivially still
}

class FacingTurnTest : public BodyStepTest, public ::testing::WithParamInterface<float> {};

// A box that lands on a slope turns to lie on it; its transform shows the same turn whether the
// game has it facing right or left, and the facing stays as the game set it.
TEST_P(FacingTurnTest, TurnWrittenBackMatchesTheBodyInEitherFacing) {
  GameObject& ramp = w.Object("Ramp", nullptr, {0, 0, 0});
  ramp.transform().SetLocalEulerAngles({0, 0, -20});
  AddBox(ramp, {8, 0.5f});
  GameObject& box = Make("Box", {0, 1.5f, 0}, BodyType::Dynamic);
  box.transform().SetLocalEulerAngles({0, GetParam(), 0});
  w.Begin();
  w.RunSeconds(3);
  const Vec3 up = box.transform().up();
  EXPECT_NEAR(up.x, std::sin(20 * kDegToRad), 0.02f);
  EXPECT_NEAR(up.y, std::cos(20 * kDegToRad), 0.02f);
  EXPECT_FLOAT_EQ(box.transform().localEulerAngles().y, GetParam());
}

INSTANTIATE_TEST_SUITE_P(RightAndLeft, FacingTurnTest, ::testing::Values(0.0f, 180.0f));

// Bodies destroyed by the few leave the world's lists later, by the many at once: either way
// the bodies that stay (made between the destroyed ones, so their places in the lists move)
// follow their objects, whether code moves the object or the body.
class DestroyedBodiesTest : public BodyStepTest, public ::testing::WithParamInterface<int> {};

TEST_P(DestroyedBodiesTest, TheOthersStillFollowTheirObjects) {
  const int n = GetParam();
  std::vector<GameObject*> doomed, kept;
  for (int i = 0; i < n; ++i) {
    doomed.push_back(&Make("Doomed", {2.0f * i, 10, 0}, BodyType::Dynamic, 0));
    kept.push_back(&Make("Kept" + std::to_string(i), {2.0f * i, -10, 0}, BodyType::Dynamic, 0));
  }
  GameObject& falling = Make("Falling", {0, -30, 0}, BodyType::Dynamic);
  w.Begin();
  Steps(w, counter, 2);
  for (GameObject* g : doomed) w.scene->Destroy(*g);
  Steps(w, counter, 2);
  auto spot = [](int i) { return Vec2{1000.0f + 10.0f * i, 0}; };
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0) kept[i]->GetComponent<Body>()->MovePosition(spot(i));
    else kept[i]->transform().SetPosition(spot(i));
  }
  Steps(w, counter, 2);
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(FoundAt(w, spot(i), kept[i]->name())) << i;
    EXPECT_FLOAT_EQ(kept[i]->transform().position().x, spot(i).x) << i;
  }
  EXPECT_LT(falling.transform().position().y, -30.0f);
  for (int i = 0; i < n; i += 7) EXPECT_FALSE(FoundAt(w, {2.0f * i, 10}, "Doomed"));
}

INSTANTIATE_TEST_SUITE_P(Counts, DestroyedBodiesTest, ::testing::Values(1, 70, 300));

// An object taken under a parent and let go again by code: the body is where the object is
// after each change, and follows the new parent while it has one.
TEST_F(BodyStepTest, ABodyReparentedByCodeFollowsItsObject) {
  GameObject& platform = w.Object("Platform", nullptr, {10, 0, 0});
  GameObject& crate = Make("Crate", {0, 1, 0}, BodyType::Dynamic, 0);
  w.Begin();
  Steps(w, counter, 1);
  struct Change {
    void (*apply)(GameObject& crate, GameObject& platform);
    Vec2 expected;
  };
  const Change changes[] = {
      {[](GameObject& c, GameObject& p) { c.transform().SetParent(&p.transform(), false); }, {10, 1}},
      {[](GameObject&, GameObject& p) { p.transform().SetPosition({20, 0, 0}); }, {20, 1}},
      {[](GameObject& c, GameObject&) { c.transform().SetLocalPosition({0, 3, 0}); }, {20, 3}},
      {[](GameObject& c, GameObject&) { c.transform().SetParent(nullptr, false); }, {0, 3}},
      {[](GameObject&, GameObject& p) { p.transform().SetPosition({30, 0, 0}); }, {0, 3}},
      {[](GameObject& c, GameObject&) { c.transform().SetPosition({-5, 1, 0}); }, {-5, 1}},
  };
  for (const Change& change : changes) {
    change.apply(crate, platform);
    Steps(w, counter, 1);
    EXPECT_TRUE(FoundAt(w, change.expected, "Crate")) << change.expected.x << ", " << change.expected.y;
    EXPECT_NEAR(crate.transform().position().x, change.expected.x, 1e-4f);
  }
}

namespace {

// Gives a body every setting it already has, in every frame.
class SettingsRepeater : public Component {
  EK_COMPONENT(SettingsRepeater)
 public:
  void Update() override {
    Body& b = *GetComponent<Body>();
    b.SetBodyType(b.bodyType());
    b.SetGravityScale(b.gravityScale());
    b.SetMass(b.mass());
    b.SetFixedRotation(b.fixedRotation());
    b.SetMeetsDynamicBodies(b.meetsDynamicBodies());
  }
};

// Boxes tumbling down a ramp, each with a second collider off its centre (so its mass centre
// is off its object's); with `repeat`, every setting of each body is given again every frame.
std::vector<float> TumblingBoxes(bool repeat) {
  TestWorld w;
  GroundAndRamp(w);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 6; ++i) {
    GameObject& b = w.Object("B" + std::to_string(i), nullptr, {-5.0f + 0.6f * i, 3.0f + 1.1f * i, 0});
    Body& body = AddBody(b, BodyType::Dynamic, 1.0f + 0.25f * i);
    body.SetMass(0.5f + i);
    body.SetFixedRotation(i % 3 == 2);
    AddBox(b, {0.7f, 0.5f});
    AddCircle(w.Object("Knob", &b.transform(), {0.3f, 0.2f, 0}), 0.15f);
    if (repeat) b.AddComponent<SettingsRepeater>();
    boxes.push_back(&b);
  }
  w.Begin();
  w.RunSeconds(3);
  std::vector<float> out = PosesOf(boxes);
  for (const GameObject* b : boxes) out.push_back(b->GetComponent<Body>()->velocity().x);
  return out;
}

}  // namespace

// The world compares each setting with what Box2D holds: a value given again is no change and
// touches nothing (no mass reset, no new contacts), bit for bit.
TEST(BodySettings, GivenAgainEveryFrameChangeNothing) {
  const std::vector<float> plain = TumblingBoxes(false);
  const std::vector<float> repeated = TumblingBoxes(true);
  ASSERT_EQ(plain.size(), repeated.size());
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i], repeated[i]) << "value " << i;
  EXPECT_NE(plain[2], 0.0f);  // something turned
}

TEST_F(BodyStepTest, GravityScaleAndFixedRotationChangedOnALiveBodyTakeEffect) {
  GameObject& a = Make("A", {0, 20, 0}, BodyType::Dynamic);
  Body& body = *a.GetComponent<Body>();
  w.Begin();
  Steps(w, counter, 10);
  body.SetGravityScale(0);
  Steps(w, counter, 1);
  const float v = body.velocity().y;
  ASSERT_LT(v, -1.0f);
  Steps(w, counter, 10);
  EXPECT_FLOAT_EQ(body.velocity().y, v) << "no gravity: the fall keeps its speed";
  body.SetGravityScale(2);
  Steps(w, counter, 10);
  EXPECT_NEAR(body.velocity().y, v - 2 * 9.81f * 0.2f, 0.05f);

  // A box landing on a corner tips over, unless its rotation is fixed.
  GameObject& corner = w.Object("Corner", nullptr, {10.7f, -0.5f, 0});  // its left edge under the box's right part
  AddBox(corner, {1, 1});
  GameObject& tipper = Make("Tipper", {10, 1.5f, 0}, BodyType::Dynamic);
  Body& tips = *tipper.GetComponent<Body>();
  Steps(w, counter, 35);
  ASSERT_GT(std::fabs(tips.angularVelocity()), 1.0f);
  tips.SetFixedRotation(true);
  const float angle = tipper.transform().localEulerAngles().z;
  Steps(w, counter, 5);
  EXPECT_EQ(tips.angularVelocity(), 0.0f);
  EXPECT_EQ(tipper.transform().localEulerAngles().z, angle);
  tips.SetFixedRotation(false);
  Steps(w, counter, 20);
  EXPECT_NE(tipper.transform().localEulerAngles().z, angle) << "free again, it goes on tipping";
}
