// Destroyed objects leave at the end of the frame in which they were destroyed, however many go
// at once and whatever is spawned beside them: their moments stop, no lookup finds them, and the
// objects that stay keep their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace ek {
namespace {

using test::TestWorld;

std::vector<std::string> g_log;

class SweepProbe : public Component {
  EK_COMPONENT(SweepProbe)
 public:
  static void Bind(ClassBuilder<SweepProbe>& b) { b.op("Late", &SweepProbe::Late); }
  void Awake() override { Log("Awake"); }
  void Start() override { Log("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) Log("Update");
  }
  void OnDestroy() override { Log("OnDestroy"); }
  void Late() { Log("Late"); }
  void Log(const char* moment) { g_log.push_back(gameObject().name() + "." + moment); }
  int updates = 0;
  bool logUpdates = false;
};
EK_REGISTER(SweepProbe)

struct Crowd {
  explicit Crowd(int count) {
    g_log.clear();
    for (int i = 0; i < count; ++i) {
      GameObject& g = w.Object("O" + std::to_string(i));
      g.SetTag(i % 2 ? "Odd" : "Even");
      probes.push_back(&g.AddComponent<SweepProbe>());
    }
    w.Begin();
    w.Frame();
    g_log.clear();
  }
  TestWorld w;
  std::vector<SweepProbe*> probes;
};

// Few (they wait in the lists) and many (they are removed at once) behave the same.
class DestroySweep : public ::testing::TestWithParam<int> {};

TEST_P(DestroySweep, EveryObjectDestroyedInAFrameLeavesAtItsEndAndGetsNoMoreMoments) {
  const int destroyed = GetParam();
  Crowd c(destroyed + 10);
  for (int i = 0; i < destroyed; ++i) {
    c.probes[i]->Invoke("Late", 0.5f);
    c.probes[i]->InvokeRepeating("Late", 0.25f, 0.25f);
    c.w.scene->Destroy(c.probes[i]->gameObject());
  }
  EXPECT_TRUE(g_log.empty()) << "nothing leaves before the frame ends";
  EXPECT_TRUE(c.probes[0]->IsInvoking("Late"));
  c.w.Frame();
  ASSERT_EQ(g_log.size(), static_cast<size_t>(destroyed));
  EXPECT_EQ(g_log.front(), "O0.OnDestroy");
  // Few destroyed objects wait in memory (still readable); many are freed at once.
  const bool stillThere = destroyed < 64;
  if (stillThere) {
    EXPECT_FALSE(c.probes[0]->IsInvoking("Late"));
  }
  const int updatesAtDestruction = stillThere ? c.probes[0]->updates : 0;
  c.w.RunSeconds(1);
  EXPECT_EQ(g_log.size(), static_cast<size_t>(destroyed)) << "no delayed call of a destroyed object runs";
  if (stillThere) {
    EXPECT_EQ(c.probes[0]->updates, updatesAtDestruction);
  }
  EXPECT_EQ(c.w.scene->FindByPath("O0"), nullptr);
  EXPECT_EQ(c.w.scene->roots().size(), 10u);
  for (GameObject* o : c.w.scene->FindAllWithTag("Even")) EXPECT_FALSE(o->IsDestroyed());
  EXPECT_EQ(c.w.scene->FindAllWithTag("Even").size() + c.w.scene->FindAllWithTag("Odd").size(), 10u);
  EXPECT_EQ(c.probes[destroyed]->updates, 1 + 1 + 60) << "the objects that stay run every frame";
}

INSTANTIATE_TEST_SUITE_P(FewOrMany, DestroySweep, ::testing::Values(1, 3, 300));

TEST(DestroySweepOrder, ObjectsThatStayKeepTheirUpdateOrderAcrossARemoval) {
  Crowd c(200);
  for (int i = 0; i < 200; i += 2) c.w.scene->Destroy(c.probes[i]->gameObject());
  c.w.Frame();
  g_log.clear();
  for (int i = 1; i < 200; i += 2) c.probes[i]->logUpdates = true;
  c.w.Frame();
  ASSERT_EQ(g_log.size(), 100u);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(g_log[k], "O" + std::to_string(2 * k + 1) + ".Update");
}

TEST(DestroySweepOrder, AnObjectSpawnedInTheFrameAnotherIsDestroyedStartsAndRuns) {
  Crowd c(3);
  c.w.scene->Destroy(c.probes[1]->gameObject());
  GameObject& fresh = c.w.Object("Fresh");
  auto& probe = fresh.AddComponent<SweepProbe>();
  c.w.Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Fresh.Awake", "Fresh.Start", "O1.OnDestroy"}));
  c.w.Frame();
  EXPECT_EQ(probe.updates, 2);
  EXPECT_EQ(c.w.scene->FindByPath("Fresh"), &fresh);
  EXPECT_EQ(c.w.scene->FindByPath("O1"), nullptr);
}

// An object tells weak references it is gone whether they were taken before it was destroyed
// or after (while it still waits to be removed), and a destruction delayed by game time waits.
TEST(DestroySweepOrder, WeakReferencesReadNullOnceTheirObjectIsDestroyed) {
  Crowd c(3);
  GameObject& early = c.probes[0]->gameObject();
  GameObject& late = c.probes[1]->gameObject();
  Weak<GameObject> takenBefore(&early);
  Weak<SweepProbe> component(c.probes[0]);
  c.w.scene->Destroy(early);
  c.w.scene->Destroy(late, 0.5f);
  EXPECT_EQ(takenBefore.get(), &early) << "alive until the frame's end";
  c.w.Frame();
  EXPECT_EQ(takenBefore.get(), nullptr);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_EQ(Weak<GameObject>(&early).get(), nullptr);
  Weak<GameObject> lateRef(&late);
  c.w.RunSeconds(0.4);
  EXPECT_EQ(lateRef.get(), &late);
  c.w.RunSeconds(0.2);
  EXPECT_EQ(lateRef.get(), nullptr);
  EXPECT_EQ(Weak<SweepProbe>(c.probes[2]).get(), c.probes[2]);
}

// The watches of freed objects are reused by the objects spawned after them: an old reference
// stays null, however its object's place is taken, and the new ones read alive.
TEST(DestroySweepOrder, AReferenceToAFreedObjectStaysNullWhenItsPlaceIsTaken) {
  Crowd c(100);  // enough to be removed from memory at once
  std::vector<Weak<GameObject>> old;
  for (SweepProbe* p : c.probes) {
    old.emplace_back(&p->gameObject());
    c.w.scene->Destroy(p->gameObject());
  }
  c.w.Frame();
  std::vector<Weak<GameObject>> fresh;
  for (int i = 0; i < 100; ++i) fresh.emplace_back(&c.w.Object("New" + std::to_string(i)));
  c.w.Frame();
  for (const auto& w : old) EXPECT_EQ(w.get(), nullptr);
  for (const auto& w : fresh) EXPECT_NE(w.get(), nullptr);
}

// In a big scene the dead do not pile up: a steady stream of arrows and sparks, a few a frame
// among tens of thousands of objects, leaves memory after at most a thousand or so.
TEST(DestroySweepOrder, InABigSceneDestroyedObjectsAreFreedBeforeThousandsWait) {
  Crowd c(16000);
  const std::size_t standing = c.w.scene->objects().size();
  std::size_t mostWaiting = 0;
  for (int frame = 0; frame < 200; ++frame) {
    for (int k = 0; k < 10; ++k) c.w.scene->Destroy(c.probes[frame * 10 + k]->gameObject());
    c.w.Frame();
    mostWaiting = std::max(mostWaiting, c.w.scene->objects().size() - (standing - (frame + 1) * 10));
  }
  EXPECT_GT(mostWaiting, 0u) << "removal still goes in batches";
  EXPECT_LE(mostWaiting, 1024u);
}

}  // namespace
}  // namespace ek
