// A component whose Update sleeps costs no call until it wakes; woken, it is called exactly
// when it would have been had it never slept: in its place among the others, in the same pass
// when the pass has not reached it yet, and never twice in one pass.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestWorld.h"

namespace ek {

struct SceneTestAccess {
  static void SetNextLiveOrder(Scene& s, std::uint32_t next) { s._nextLiveOrder = next; }
};

namespace {

using test::TestWorld;

std::vector<std::string> g_updates;

class Sleeper : public Component {
  EK_COMPONENT(Sleeper)
 public:
  void Update() override {
    g_updates.push_back(gameObject().name());
    if (wakes) std::exchange(wakes, nullptr)->Sleep(false);
  }
  void Sleep(bool asleep) { SetUpdateAsleep(asleep); }
  Sleeper* wakes = nullptr;  // woken during this one's next Update
};

struct Row {
  explicit Row(const char* names = "ABCD") {
    for (const char* n = names; *n; ++n) probes.push_back(&w.Object(std::string(1, *n)).AddComponent<Sleeper>());
    w.Begin();
    w.Frame();
  }
  Sleeper& operator[](char name) { return *probes[static_cast<std::size_t>(name - 'A')]; }
  std::vector<std::string> Frame() {
    g_updates.clear();
    w.Frame();
    return g_updates;
  }
  TestWorld w;
  std::vector<Sleeper*> probes;
};

using Order = std::vector<std::string>;

TEST(UpdateSleep, ASleeperGetsNoUpdateAndWakesInItsPlace) {
  Row r;
  r['B'].Sleep(true);
  EXPECT_EQ(r.Frame(), (Order{"A", "C", "D"}));
  EXPECT_EQ(r.Frame(), (Order{"A", "C", "D"}));
  r['B'].Sleep(false);
  EXPECT_EQ(r.Frame(), (Order{"A", "B", "C", "D"}));

  // Asleep and awake again before a pass: it never left its place.
  r['C'].Sleep(true);
  r['C'].Sleep(false);
  EXPECT_EQ(r.Frame(), (Order{"A", "B", "C", "D"}));
}

struct WakeDuringPass {
  char waker, sleeper;
  Order thisFrame;
};

class UpdateSleepMidPass : public ::testing::TestWithParam<WakeDuringPass> {};

TEST_P(UpdateSleepMidPass, AWakeDuringThePassRunsWhenThePassReachesItsPlace) {
  const WakeDuringPass& c = GetParam();
  Row r;
  r[c.sleeper].Sleep(true);
  r.Frame();
  r[c.waker].wakes = &r[c.sleeper];
  EXPECT_EQ(r.Frame(), c.thisFrame);
  EXPECT_EQ(r.Frame(), (Order{"A", "B", "C", "D"}));
}

INSTANTIATE_TEST_SUITE_P(
    WakerBeforeOrAfter, UpdateSleepMidPass,
    ::testing::Values(WakeDuringPass{'A', 'B', {"A", "B", "C", "D"}},   // not reached yet: this pass
                      WakeDuringPass{'A', 'D', {"A", "B", "C", "D"}},
                      WakeDuringPass{'C', 'B', {"A", "C", "D"}},         // gone by: the next pass
                      WakeDuringPass{'D', 'A', {"B", "C", "D"}}));

TEST(UpdateSleep, AComponentAsleepBeforeItWentLiveAndOnesAddedLaterKeepTheOrder) {
  TestWorld w;
  auto& a = w.Object("A").AddComponent<Sleeper>();
  auto& b = w.Object("B").AddComponent<Sleeper>();
  b.Sleep(true);  // not live yet
  w.Begin();
  g_updates.clear();
  w.Frame();
  EXPECT_EQ(g_updates, (Order{"A"}));
  w.Object("C").AddComponent<Sleeper>();
  b.Sleep(false);
  a.Sleep(true);
  g_updates.clear();
  w.Frame();
  EXPECT_EQ(g_updates, (Order{"B", "C"}));
}

TEST(UpdateSleep, ASleeperDestroyedOrSwitchedOffStaysQuietWhenWoken) {
  Row r;
  r['B'].Sleep(true);
  r['C'].Sleep(true);
  r.Frame();
  r['B'].SetEnabled(false);
  r['B'].Sleep(false);
  r.w.scene->Destroy(r['C'].gameObject());
  r['C'].Sleep(false);  // destroyed at the frame's end: this frame it still runs
  EXPECT_EQ(r.Frame(), (Order{"A", "C", "D"}));
  r['C'].Sleep(true);
  r['C'].Sleep(false);  // destroyed: it stays out
  EXPECT_EQ(r.Frame(), (Order{"A", "D"}));
  r['B'].SetEnabled(true);
  EXPECT_EQ(r.Frame(), (Order{"A", "B", "D"}));
}

// After weeks of spawning the numbers of the order run out and start again: sleepers, ones
// destroyed but not yet freed, and ones going live meanwhile all keep their places.
TEST(UpdateSleep, TheOrderSurvivesTheNumbersRunningOut) {
  Row r;
  r['B'].Sleep(true);
  r['D'].Sleep(true);
  r.Frame();
  r.w.scene->Destroy(r['C'].gameObject());
  r.Frame();  // C is gone but still in the lists, waiting for a batch
  SceneTestAccess::SetNextLiveOrder(*r.w.scene, std::numeric_limits<std::uint32_t>::max() - 1);
  r.w.Object("E").AddComponent<Sleeper>();
  r.w.Object("F").AddComponent<Sleeper>();  // runs out: everything is numbered again
  r.w.Object("G").AddComponent<Sleeper>();
  r['D'].Sleep(false);
  EXPECT_EQ(r.Frame(), (Order{"A", "D", "E", "F", "G"}));
  r['B'].Sleep(false);
  EXPECT_EQ(r.Frame(), (Order{"A", "B", "D", "E", "F", "G"}));
}

}  // namespace
}  // namespace ek
