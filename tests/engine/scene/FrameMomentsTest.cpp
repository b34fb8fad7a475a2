// The scene calls a frame moment only on classes that override it: every way of overriding
// and of creating a component must still get its calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestWorld.h"

namespace ek::test {
namespace {

struct Counts {
  int fixed = 0, update = 0, late = 0;
};
Counts g_counts;

class PublicMoments : public Component {
  EK_COMPONENT(PublicMoments)
 public:
  void FixedUpdate() override { ++g_counts.fixed; }
  void Update() override { ++g_counts.update; }
  void LateUpdate() override { ++g_counts.late; }
};

class PrivateMoments : public Component {
  EK_COMPONENT(PrivateMoments)
  void Update() override { ++g_counts.update; }  // private, right after the macro
};

class MomentsBase : public Component {
 public:
  void LateUpdate() override { ++g_counts.late; }
};

class InheritedMoments : public MomentsBase {
  EK_COMPONENT(InheritedMoments)
};

class RegisteredMoments : public Component {
  EK_COMPONENT(RegisteredMoments)
 public:
  void FixedUpdate() override { ++g_counts.fixed; }
};
EK_REGISTER(RegisteredMoments)

class NoMoments : public Component {
  EK_COMPONENT(NoMoments)
};

static_assert(FrameMomentsOf<NoMoments>() == 0);
static_assert(FrameMomentsOf<PublicMoments>() == kAllFrameMoments);
static_assert(FrameMomentsOf<InheritedMoments>() == kLateUpdateMoment);

TEST(FrameMoments, EveryOverrideIsCalledHoweverTheComponentWasMade) {
  g_counts = {};
  TestWorld w;
  GameObject& g = w.Object("Probe");
  g.AddComponent<PublicMoments>();
  g.AddComponent<PrivateMoments>();
  g.AddComponent<InheritedMoments>();
  g.AddComponent<NoMoments>();
  g.AttachComponent(Registry::Get().Find("RegisteredMoments")->create());  // as the loader does
  g.AttachComponent(std::make_unique<PublicMoments>());                    // a class it cannot see into
  w.Begin();
  w.Frames(6);  // 0.1 s: 5 physics steps
  EXPECT_EQ(g_counts.update, 3 * 6);
  EXPECT_EQ(g_counts.late, 3 * 6);
  EXPECT_EQ(g_counts.fixed, 3 * 5);
}

int g_enters = 0, g_exits = 0;

class HearsPublicly : public Component {
  EK_COMPONENT(HearsPublicly)
 public:
  void OnTriggerEnter(Collider2D&) override { ++g_enters; }
  void OnTriggerExit(Collider2D&) override { ++g_exits; }
};

class HearsPrivately : public Component {
  EK_COMPONENT(HearsPrivately)
  void OnTriggerEnter(Collider2D&) override { ++g_enters; }
};

class HearsBase : public Component {
 public:
  void OnTriggerExit(Collider2D&) override { ++g_exits; }
};

class HearsInherited : public HearsBase {
  EK_COMPONENT(HearsInherited)
};
EK_REGISTER(HearsInherited)

static_assert(FrameMomentsOf<HearsPublicly>() == kTriggerMoments);
static_assert(FrameMomentsOf<HearsInherited>() == kTriggerExitMoment);

// Trigger moments reach every class that has them however it was made, and an object whose
// components have none is left alone.
TEST(FrameMoments, TriggerMomentsReachEveryClassThatHasThem) {
  TestWorld w;
  GameObject& hearing = w.Object("Hearing");
  hearing.AddComponent<NoMoments>();
  hearing.AddComponent<HearsPublicly>();
  hearing.AddComponent<HearsPrivately>();
  hearing.AttachComponent(Registry::Get().Find("HearsInherited")->create());
  GameObject& late = w.Object("Late");
  late.AddComponent<NoMoments>();
  GameObject& deaf = w.Object("Deaf");
  deaf.AddComponent<NoMoments>();
  auto& other = w.Object("Other").AddComponent<BoxCollider>();
  w.Begin();
  late.AttachComponent(std::make_unique<HearsPublicly>());  // added live, by a class it cannot see into
  g_enters = g_exits = 0;
  for (GameObject* g : {&hearing, &late, &deaf}) {
    w.scene->SendTriggerEnter(*g, other);
    w.scene->SendTriggerExit(*g, other);
  }
  EXPECT_EQ(g_enters, 3);
  EXPECT_EQ(g_exits, 3);
}

// Writes its place in the object's list; the first one to hear an enter gives the object one
// more listener, which hears that same enter.
std::vector<int> g_heard;
class PlaceInList : public Component {
  EK_COMPONENT(PlaceInList)
 public:
  explicit PlaceInList(int place = 0, bool addsOne = false) : _place(place), _addsOne(addsOne) {}
  void OnTriggerEnter(Collider2D&) override {
    g_heard.push_back(_place);
    if (_addsOne) {
      _addsOne = false;
      gameObject().AddComponent<PlaceInList>(static_cast<int>(gameObject().components().size()));
    }
  }

 private:
  int _place;
  bool _addsOne;
};

// Only the listening components are read, wherever they stand in a long list and however
// they came: each hears in the order of the list, once.
TEST(FrameMoments, TriggerMomentsReachListenersAnywhereInALongList) {
  TestWorld w;
  GameObject& g = w.Object("Crowded");
  const std::vector<int> listening{2, 30, 31, 32, 40};
  for (int i = 0; i <= 40; ++i) {
    const bool listens = std::find(listening.begin(), listening.end(), i) != listening.end();
    if (listens) g.AddComponent<PlaceInList>(i, i == 2);
    else g.AddComponent<NoMoments>();
  }
  auto& other = w.Object("Other").AddComponent<BoxCollider>();
  w.Begin();
  g_heard.clear();
  w.scene->SendTriggerEnter(g, other);
  EXPECT_EQ(g_heard, (std::vector<int>{2, 30, 31, 32, 40, 41}));
  g_heard.clear();
  w.scene->SendTriggerEnter(g, other);
  EXPECT_EQ(g_heard, (std::vector<int>{2, 30, 31, 32, 40, 41}));

  GameObject& small = w.Object("Small");
  small.AddComponent<NoMoments>();
  small.AddComponent<PlaceInList>(1, true);
  g_heard.clear();
  w.scene->SendTriggerEnter(small, other);
  EXPECT_EQ(g_heard, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace ek::test
