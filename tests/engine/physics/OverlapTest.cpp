#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace ek;
using namespace ek::test;

namespace {

class OverlapTest : public ::testing::Test {
 protected:
  TestWorld w{{"Default", "Ground", "Enemy"}};
  LayerMask Mask(std::initializer_list<const char*> names) {
    LayerMask m;
    for (const char* n : names) m.bits |= LayerMask::Of(w.scene->LayerIndex(n)).bits;
    return m;
  }
  GameObject& On(const char* layer, const std::string& name, Vec3 at) {
    GameObject& g = w.Object(name, nullptr, at);
    g.SetLayer(w.scene->LayerIndex(layer));
    return g;
  }
};

TEST_F(OverlapTest, MaskSelectsLayersAndTriggersAreFound) {
  AddBox(On("Ground", "Ground", {0, -0.5f, 0}), {10, 1});
  AddCircle(On("Enemy", "Spirit", {1, 0.2f, 0}), 0.5f, true);
  AddBox(On("Default", "Crate", {-1, 0.5f, 0}), {1, 1});
  w.Begin();  // queries see colliders before the first step
  Scene& s = *w.scene;
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(s, {0, 0}, 1.2f, Mask({"Ground", "Enemy"}))),
            (std::vector<std::string>{"Ground", "Spirit"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(s, {0, 0}, 1.2f, Mask({"Enemy"}))), (std::vector<std::string>{"Spirit"}));
  EXPECT_EQ(Physics2D::OverlapCircle(s, {0, 0}, 1.2f, Mask({"Ground", "Enemy", "Default"}))->gameObject().name(), "Ground");
  // Only exact overlaps count: the box's bounding square would reach, the circle does not.
  EXPECT_EQ(Physics2D::OverlapCircle(s, {1.45f, 0.65f}, 0.05f, Mask({"Enemy"})), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle(s, {0, 3}, 0.5f, Mask({"Ground", "Enemy", "Default"})), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle(s, {0, 0}, 1.2f, LayerMask{}), nullptr);
}

TEST_F(OverlapTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
  AddCircle(On("Enemy", "Off", {0, 0, 0}), 0.5f).SetEnabled(false);
  GameObject& asleep = On("Enemy", "Asleep", {0, 0, 0});
  AddCircle(asleep, 0.5f);
  asleep.SetActive(false);
  GameObject& later = On("Enemy", "Later", {0, 0, 0});
  CircleCollider& laterCollider = AddCircle(later, 0.5f);
  w.Begin();
  const LayerMask enemy = Mask({"Enemy"});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(*w.scene, {0, 0}, 0.2f, enemy)), (std::vector<std::string>{"Later"}));
  laterCollider.SetEnabled(false);
  asleep.SetActive(true);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(*w.scene, {0, 0}, 0.2f, enemy)), (std::vector<std::string>{"Asleep"}));
}

TEST_F(OverlapTest, LayerIsTheObjectsLayerWhenItChanges) {
  GameObject& g = On("Default", "Shifter", {0, 0, 0});
  AddCircle(g, 0.5f);
  w.Begin();
  EXPECT_EQ(Physics2D::OverlapCircle(*w.scene, {0, 0}, 0.1f, Mask({"Enemy"})), nullptr);
  g.SetLayer(w.scene->LayerIndex("Enemy"));
  EXPECT_NE(Physics2D::OverlapCircle(*w.scene, {0, 0}, 0.1f, Mask({"Enemy"})), nullptr);
}

// Colliders that go live after the scene began wait for the world's next look; whatever is
// switched off before then never enters, and one switched back on enters once, with the
// others waiting beside it untouched.
TEST_F(OverlapTest, CollidersSwitchedWhileWaitingEnterOnlyIfOnAndOnce) {
  struct Case {
    const char* name;
    std::vector<bool> switches;  // enabled states set one after another before the look
    bool found;
  };
  const std::vector<Case> cases = {
      {"Waits", {}, true},
      {"Off", {false}, false},
      {"OffOn", {false, true}, true},
      {"OffOnOff", {false, true, false}, false},
      {"OnTwice", {true, true}, true},
  };
  w.Begin();
  std::vector<Collider2D*> colliders;
  for (std::size_t i = 0; i < cases.size(); ++i)
    colliders.push_back(&AddCircle(On("Enemy", cases[i].name, {3.0f * static_cast<float>(i), 0, 0}), 0.5f));
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (bool on : cases[i].switches) colliders[i]->SetEnabled(on);
  const LayerMask enemy = Mask({"Enemy"});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto found = Names(Physics2D::OverlapCircleAll(*w.scene, {3.0f * static_cast<float>(i), 0}, 0.2f, enemy));
    EXPECT_EQ(found, cases[i].found ? std::vector<std::string>{cases[i].name} : std::vector<std::string>{});
  }
  // Switched again after entering: out at once, back in at the next look.
  colliders[0]->SetEnabled(false);
  EXPECT_FALSE(FoundAt(w, {0, 0}, "Waits"));
  colliders[0]->SetEnabled(true);
  EXPECT_TRUE(FoundAt(w, {0, 0}, "Waits"));
}

// An object made and destroyed within one frame leaves nothing behind in the world; the one
// made beside it still enters and steps.
TEST_F(OverlapTest, ObjectDestroyedWhileItsCollidersWaitLeavesNothing) {
  w.Begin();
  GameObject& gone = On("Enemy", "Gone", {0, 0, 0});
  AddBody(gone, BodyType::Dynamic, 0);
  AddCircle(gone, 0.5f);
  GameObject& kept = On("Enemy", "Kept", {2, 0, 0});
  AddBody(kept, BodyType::Dynamic, 0);
  AddCircle(kept, 0.5f);
  w.scene->Destroy(gone);
  w.Frames(3);
  EXPECT_FALSE(FoundAt(w, {0, 0}, "Gone"));
  EXPECT_TRUE(FoundAt(w, {2, 0}, "Kept"));
  ASSERT_NE(kept.GetComponent<Body>()->impl(), nullptr);
}


// Colliders without a Body are the static world, yet code may move, turn, flip or scale them
// (or their parents) at any time: each is found where it is after the next step, and no longer
// where it was. The same changes on objects without a parent (the world is told of their
// writes instead of looking at them) and under one.
TEST_F(OverlapTest, StaticCollidersChangedByCodeAreFoundWhereTheyAreNow) {
  struct Case {
    const char* name;
    bool circle;  // a coin of radius 0.3; else a plank 1 x 0.2 reaching from x = 0.5 to 1.5
    void (*change)(GameObject& parent, GameObject& self);
    // Offsets from the object's start: found after the change only, and before it only.
    std::optional<Vec2> now, was;
    bool root = false;  // made without a parent (`parent` is then an object beside it)
  };
  const std::vector<Case> cases = {
      {"CoinMoved", true, [](GameObject&, GameObject& g) { g.transform().SetLocalPosition({0, 1, 0}); }, Vec2{0, 1}, Vec2{0, -0.2f}},
      {"CoinScaled", true, [](GameObject&, GameObject& g) { g.transform().SetLocalScale({3, 3, 1}); }, Vec2{0.8f, 0}, std::nullopt},
      {"CoinShrunk", true, [](GameObject&, GameObject& g) { g.transform().SetLocalScale({0.5f, 0.5f, 1}); }, std::nullopt, Vec2{0.25f, 0}},
      {"CoinsParentMoved", true,
       [](GameObject& p, GameObject&) { p.transform().SetLocalPosition(p.transform().localPosition() + Vec3(0, 4, 0)); },
       Vec2{0, 4}, Vec2{0, 0}},
      {"PlankFlipped", false, [](GameObject&, GameObject& g) { g.transform().SetLocalEulerAngles({0, 180, 0}); },
       Vec2{-1, 0}, Vec2{1, 0}},
      {"PlankTurned", false, [](GameObject&, GameObject& g) { g.transform().SetLocalEulerAngles({0, 0, 90}); },
       Vec2{0, 1}, Vec2{1, 0}},
      {"PlankStretched", false, [](GameObject&, GameObject& g) { g.transform().SetLocalScale({2, 1, 1}); },
       Vec2{2.5f, 0}, Vec2{0.7f, 0}},
      {"RootCoinMoved", true, [](GameObject&, GameObject& g) { g.transform().SetLocalPosition({5, 71, 0}); },
       Vec2{0, 1}, Vec2{0, -0.2f}, true},
      {"RootCoinPlacedInTheWorld", true, [](GameObject&, GameObject& g) { g.transform().SetPosition({5, 79, 0}); },
       Vec2{0, -1}, Vec2{0, 0.2f}, true},
      {"RootCoinScaled", true, [](GameObject&, GameObject& g) { g.transform().SetLocalScale({3, 3, 1}); },
       Vec2{0.8f, 0}, std::nullopt, true},
      {"RootPlankFlipped", false, [](GameObject&, GameObject& g) { g.transform().SetLocalEulerAngles({0, 180, 0}); },
       Vec2{-1, 0}, Vec2{1, 0}, true},
      {"RootPlankTurnedInTheWorld", false, [](GameObject&, GameObject& g) { g.transform().SetEulerAngles({0, 0, 90}); },
       Vec2{0, 1}, Vec2{1, 0}, true},
      {"RootCoinMovedTwiceInAFrame", true,
       [](GameObject&, GameObject& g) {
         g.transform().SetLocalPosition({9, 0, 0});
         g.transform().SetLocalPosition({5, 121, 0});
       },
       Vec2{0, 1}, Vec2{0, 0}, true},
      {"RootCoinGivenAParent", true,
       [](GameObject& p, GameObject& g) {
         g.transform().SetParent(&p.transform(), false);
         g.transform().SetLocalPosition({0, 1, 0});
       },
       Vec2{1, 1}, Vec2{0, 0}, true},
  };
  std::vector<GameObject*> parents, objects;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Vec3 start{5, 10.0f * static_cast<float>(i), 0};
    parents.push_back(&On("Default", std::string(cases[i].name) + "Parent", start + Vec3(cases[i].root ? 1.0f : 0, 0, 0)));
    objects.push_back(cases[i].root ? &On("Default", cases[i].name, start)
                                    : &w.Object(cases[i].name, &parents.back()->transform()));
    if (cases[i].circle) {
      AddCircle(*objects.back(), 0.3f, true);
    } else {
      AddBox(*objects.back(), {1, 0.2f}, false, {1, 0});
    }
  }
  // Found at `was` and not at `now` before the change; the other way round after it.
  const auto expectFound = [&](std::size_t i, bool changed) {
    SCOPED_TRACE(cases[i].name);
    const auto at = [&](Vec2 offset) { return Vec2{5, 10.0f * static_cast<float>(i)} + offset; };
    if (cases[i].was) {
      EXPECT_EQ(FoundAt(w, at(*cases[i].was), cases[i].name), !changed);
    }
    if (cases[i].now) {
      EXPECT_EQ(FoundAt(w, at(*cases[i].now), cases[i].name), changed);
    }
  };
  w.Begin();
  w.Frames(3);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    expectFound(i, false);
    cases[i].change(*parents[i], *objects[i]);
  }
  w.Frames(3);
  for (std::size_t i = 0; i < cases.size(); ++i) expectFound(i, true);
}

}  // namespace

namespace {

// A collider on an object without a parent is not looked at each step: its transform tells the
// world when written. Given a parent, that parent tells of its writes too, so its later moves
// carry it; one written and destroyed in the same frame, or written back to where it stood, leaves
// nothing wrong behind; an object with two such colliders takes both along.
TEST_F(OverlapTest, RootStaticCollidersFollowEveryWayTheirPlaceChanges) {
  GameObject& coin = On("Default", "Coin", {0, 0, 0});
  AddCircle(coin, 0.3f, true);
  GameObject& carrier = On("Default", "Carrier", {3, 0, 0});
  GameObject& gone = On("Default", "Gone", {0, 5, 0});
  AddCircle(gone, 0.3f, true);
  GameObject& back = On("Default", "Back", {0, 8, 0});
  AddCircle(back, 0.3f, true);
  GameObject& pair = On("Default", "Pair", {0, 12, 0});  // two colliders, one object
  AddCircle(pair, 0.3f, true);
  AddBox(pair, {0.4f, 0.4f});
  const auto collidersAt = [&](Vec2 point) {
    return w.scene->System<PhysicsWorld>().OverlapCircle(point, 0.05f, LayerMask{~0u}).size();
  };
  w.Begin();
  w.Frames(2);

  coin.transform().SetParent(&carrier.transform(), true);  // stays where it is in the world
  gone.transform().SetLocalPosition({0, 6, 0});
  w.scene->Destroy(gone);
  back.transform().SetLocalPosition({0, 9, 0});
  back.transform().SetLocalPosition({0, 8, 0});
  pair.transform().SetLocalPosition({0, 14, 0});
  w.Frames(2);
  EXPECT_EQ(collidersAt({0, 14}), 2u);
  EXPECT_EQ(collidersAt({0, 12}), 0u);
  EXPECT_TRUE(FoundAt(w, {0, 0}, "Coin"));
  EXPECT_FALSE(FoundAt(w, {0, 6}, "Gone"));
  EXPECT_TRUE(FoundAt(w, {0, 8}, "Back"));

  carrier.transform().SetLocalPosition({3, 4, 0});
  w.Frames(2);
  EXPECT_TRUE(FoundAt(w, {0, 4}, "Coin"));
  EXPECT_FALSE(FoundAt(w, {0, 0}, "Coin"));

  // Back at the root again, then moved by its own transform.
  coin.transform().SetParent(nullptr, true);
  w.Frames(2);
  coin.transform().SetLocalPosition({-2, 4, 0});
  w.Frames(2);
  EXPECT_TRUE(FoundAt(w, {-2, 4}, "Coin"));
  EXPECT_FALSE(FoundAt(w, {0, 4}, "Coin"));
}

}  // namespace

namespace {

void Raise(GameObject& g) { g.transform().SetLocalPosition(g.transform().localPosition() + Vec3(0, 4, 0)); }

// A collider without a Body under parents is not looked at each step either: its parents tell
// the world when they are written. Every way its place in the world can change through them is
// seen, in the frame it happens and in later ones, along the chain it has now (not the one it
// was made under).
TEST_F(OverlapTest, StaticCollidersUnderParentsFollowEveryChangeAboveThem) {
  // Grand at S, Parent at (1, 0) under it, the coin at Parent; Other beside at S + (5, 0).
  struct Chain {
    GameObject *grand, *parent, *coin, *other;
  };
  struct Case {
    const char* name;
    void (*change)(const Chain&);
    void (*later)(const Chain&);  // a frame after the change, or nothing
    Vec2 now;                     // offsets from S: the coin is found here at the end...
    Vec2 gone;                    // ...and no longer here
  };
  const std::vector<Case> cases = {
      {"GrandMoved", [](const Chain& c) { Raise(*c.grand); }, nullptr, {1, 4}, {1, 0}},
      {"GrandTurned", [](const Chain& c) { c.grand->transform().SetLocalEulerAngles({0, 0, 90}); }, nullptr, {0, 1}, {1, 0}},
      {"GrandFlipped", [](const Chain& c) { c.grand->transform().SetLocalEulerAngles({0, 180, 0}); }, nullptr, {-1, 0}, {1, 0}},
      {"GrandScaled", [](const Chain& c) { c.grand->transform().SetLocalScale({3, 3, 1}); }, nullptr, {3, 0}, {1, 0}},
      {"GrandMovedInALaterFrameToo", [](const Chain& c) { Raise(*c.grand); }, [](const Chain& c) { Raise(*c.grand); },
       {1, 8}, {1, 4}},
      {"ParentTakenUnderOtherThenOtherMoved",
       [](const Chain& c) { c.parent->transform().SetParent(&c.other->transform(), true); },
       [](const Chain& c) { Raise(*c.other); }, {1, 4}, {1, 0}},
      {"CoinTakenUnderOtherThenOtherMoved",
       [](const Chain& c) { c.coin->transform().SetParent(&c.other->transform(), true); },
       [](const Chain& c) { Raise(*c.other); }, {1, 4}, {1, 0}},
      {"CoinTakenUnderOtherThenOldParentsMoved",
       [](const Chain& c) { c.coin->transform().SetParent(&c.other->transform(), true); },
       [](const Chain& c) { Raise(*c.grand); }, {1, 0}, {1, 4}},
      {"ParentSetFreeThenGrandMoved", [](const Chain& c) { c.parent->transform().SetParent(nullptr, true); },
       [](const Chain& c) { Raise(*c.grand); }, {1, 0}, {1, 4}},
      {"GrandGivenAParentThenItMoved", [](const Chain& c) { c.grand->transform().SetParent(&c.other->transform(), true); },
       [](const Chain& c) { Raise(*c.other); }, {1, 4}, {1, 0}},
  };
  std::vector<Chain> chains;
  const auto start = [](std::size_t i) { return Vec3{5, 10.0f * static_cast<float>(i), 0}; };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Chain c;
    c.grand = &On("Default", std::string(cases[i].name) + "Grand", start(i));
    c.parent = &w.Object(std::string(cases[i].name) + "Parent", &c.grand->transform(), {1, 0, 0});
    c.coin = &w.Object(cases[i].name, &c.parent->transform());
    c.other = &On("Default", std::string(cases[i].name) + "Other", start(i) + Vec3(5, 0, 0));
    AddCircle(*c.coin, 0.3f, true);
    chains.push_back(c);
  }
  const auto at = [&](std::size_t i, Vec2 offset) { return Vec2{start(i).x, start(i).y} + offset; };
  w.Begin();
  w.Frames(3);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(FoundAt(w, at(i, {1, 0}), cases[i].name)) << cases[i].name;
    cases[i].change(chains[i]);
  }
  w.Frames(3);
  for (std::size_t i = 0; i < cases.size(); ++i)
    if (cases[i].later) cases[i].later(chains[i]);
  w.Frames(3);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(FoundAt(w, at(i, cases[i].now), cases[i].name));
    EXPECT_FALSE(FoundAt(w, at(i, cases[i].gone), cases[i].name));
  }
}

}  // namespace
