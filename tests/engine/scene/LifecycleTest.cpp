/*
 * These tests pin down the order in which a scene calls its components, and how events, routines
 * and delayed calls behave while frames run. The first group drives a bare Scene through a
 * hand-written frame, and a probe component appends each callback to one global list that is
 * compared whole, so a missing, extra or misplaced call fails. The second group raises events
 * whose handlers subscribe, unsubscribe or raise again, then uses TestWorld to step routines and
 * delayed calls. Scene tests build their objects first, call Begin, and only then run frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Event.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestWorld.h"

using namespace ek;

namespace {

// Shared by every Probe, with entries such as "A.Awake". SetUp empties it so that no test sees
// calls left by an earlier one.
std::vector<std::string> g_calls;

class Probe : public Component {
  EK_COMPONENT(Probe)
 public:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { if (logFrames) Log("Update"); }
  void FixedUpdate() override { if (logFrames) Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const char* moment) { g_calls.push_back(gameObject().name() + "." + moment); }
  // Off by default, so the expected lists don't depend on how many frames a test runs.
  bool logFrames = false;
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); scene = std::make_unique<Scene>(engine, "Test", 0); }
  void TearDown() override { scene.reset(); }
  GameObject& Make(const std::string& name, Transform* parent = nullptr) {
    GameObject& g = scene->CreateObject(name, parent);
    g.AddComponent<Probe>();
    return g;
  }
  // The order matters: pending Starts come before the first Update, and the sweep comes last, so
  // an object destroyed earlier stays in the scene until the frame ends.
  void Frame() {
    // The engine's frame, on a scene the test owns.
    engine.time.frameCount++;
    engine.time.time += 1.0 / 60;
    scene->FlushStarts();
    scene->UpdateAll();
    scene->RunDue();
    scene->LateUpdateAll();
    scene->SweepDestroyed();
  }
  Engine engine;
  std::unique_ptr<Scene> scene;
};

TEST_F(SceneFixture, LoadRunsAwakeAndEnableForAllBeforeAnyStart) {
  Make("A");
  Make("B");
  scene->Begin();
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable", "A.Start", "B.Start"}));
}

TEST_F(SceneFixture, InactiveObjectStartsWhenFirstActivated) {
  GameObject& a = Make("A");
  a.SetActive(false);
  scene->Begin();
  Frame();
  // An object inactive at Begin doesn't even get Awake; that too waits for the first activation.
  EXPECT_TRUE(g_calls.empty());
  a.SetActive(true);
  Frame();
  // Switching off and on calls OnDisable and OnEnable at once, without a frame between, and brings
  // no second Awake or Start.
  a.SetActive(false);
  a.SetActive(true);
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(SceneFixture, DeactivatingParentDisablesSubtreeAndDestroySweepsAtFrameEnd) {
  GameObject& p = Make("P");
  Make("C", &p.transform());
  scene->Begin();
  Frame();
  g_calls.clear();
  p.SetActive(false);
  // C was never switched off itself; it is inactive through its parent, and a path lookup still
  // finds it.
  EXPECT_FALSE(scene->FindByPath("P/C")->activeInHierarchy());
  scene->Destroy(p);
  // P is already disabled, so Destroy adds no second OnDisable, and OnDestroy waits for the sweep.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_EQ(scene->FindByPath("P"), nullptr);
}

}  // namespace

// ---- events, routines and delayed calls, in the engine's frame -------------------------


namespace {

using ek::test::TestWorld;

// Tests fill this by position (name, log, event), so the order of the first three fields matters.
// OnValue uses event unchecked, so it must be set whenever dropSelf or other is.
struct Listener {
  std::string name;
  std::vector<std::string>* log;
  Event<int>* event = nullptr;
  Listener* other = nullptr;  // unsubscribed by this one's handler
  bool dropSelf = false;
  void OnValue(int v) {
    log->push_back(name + ":" + std::to_string(v));
    if (dropSelf) event->Unsubscribe(this, &Listener::OnValue);
    if (other) event->Unsubscribe(other, &Listener::OnValue);
  }
};

TEST(EventRaise, ARaiseCallsEveryHandlerSubscribedWhenItBegan) {
  std::vector<std::string> log;
  Event<int> changed;
  Listener a{"a", &log, &changed}, b{"b", &log, &changed}, c{"c", &log, &changed};
  a.dropSelf = true;   // goes after its first call
  b.other = &c;        // c, later in the list, still runs in this raise and no later one
  for (Listener* l : {&a, &b, &c}) changed.Subscribe(l, &Listener::OnValue);
  changed.Raise(1);
  // Only b is left. Its handler unsubscribes c a second time, which must change nothing: the count
  // stays 1.
  changed.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1", "b:2"}));
  EXPECT_EQ(changed.HandlerCount(), 1u);
}

TEST(EventRaise, HandlersAddedDuringARaiseWaitForTheNext) {
  std::vector<std::string> log;
  Event<> changed;
  changed.Subscribe([&] {
    log.push_back("first");
    // The size is 1 only in the first raise; in the second, "first" makes it 2, so no further
    // handler is added.
    if (log.size() == 1) changed.Subscribe([&] { log.push_back("added"); });
  });
  changed.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  changed.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
}

// The entries lie side by side: a handler that subscribes many more moves them while the raise
// runs, and the raise still calls each one it began with, on its own object, once.
TEST(EventRaise, AHandlerThatSubscribesManyMoreLeavesTheRestOfTheRaiseIntact) {
  std::vector<std::string> log;
  Event<int> changed;
  // The event is given raw pointers, so each listener is held by its own allocation and keeps its
  // address while this vector grows.
  std::vector<std::unique_ptr<Listener>> later;
  changed.Subscribe([&](int v) {
    log.push_back("grower:" + std::to_string(v));
    for (int i = 0; i < 40; ++i) {
      later.push_back(std::make_unique<Listener>(Listener{"new" + std::to_string(i), &log, &changed}));
      changed.Subscribe(later.back().get(), &Listener::OnValue);
    }
  });
  Listener a{"a", &log, &changed}, b{"b", &log, &changed};
  changed.Subscribe(&a, &Listener::OnValue);
  changed.Subscribe(&b, &Listener::OnValue);
  changed.Raise(7);
  EXPECT_EQ(log, (std::vector<std::string>{"grower:7", "a:7", "b:7"}));
  // The grower, its 40 listeners, a and b make 43; dropping later[5] and a leaves 41.
  EXPECT_EQ(changed.HandlerCount(), 43u);
  changed.UnsubscribeAll(later[5].get());
  changed.Unsubscribe(&a, &Listener::OnValue);
  EXPECT_EQ(changed.HandlerCount(), 41u);
}

// A handler that raises again: the inner raise began after the removal and skips the removed
// handler, the outer one began before it and still calls it.
TEST(EventRaise, ANestedRaiseKnowsWhatWasSubscribedWhenItBegan) {
  std::vector<std::string> log;
  Event<int> changed;
  // Declared ahead of the first handler, which captures it by reference, and filled in before the
  // first raise.
  Event<int>::Token late = 0;
  changed.Subscribe([&](int depth) {
    log.push_back("outer:" + std::to_string(depth));
    // Only depth 0 raises again, which ends the recursion after one level.
    if (depth == 0) {
      changed.Unsubscribe(late);
      changed.Raise(1);
    }
  });
  late = changed.Subscribe([&](int depth) { log.push_back("late:" + std::to_string(depth)); });
  changed.Raise(0);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:0", "outer:1", "late:0"}));
}

class RoutineProbe : public Component {
  EK_COMPONENT(RoutineProbe)
 public:
  static void Bind(ClassBuilder<RoutineProbe>& b) { b.op("Ping", &RoutineProbe::Ping); }
  void Ping() { pinged.push_back(gameObject().name()); }
  // Static, so the names outlast the components that logged them; a test must clear it before use.
  static inline std::vector<std::string> pinged;
  Routine Steps() {
    steps.push_back("first@" + std::to_string(services().time.frameCount));
    co_await WaitForSeconds(1);
    steps.push_back("second@" + std::to_string(services().time.frameCount));
    co_await NextFrame();
    steps.push_back("third@" + std::to_string(services().time.frameCount));
  }
  std::vector<std::string> steps;
};
EK_REGISTER(RoutineProbe)

TEST(RoutineRun, FirstStepRunsAtOnceAndWaitsCountGameTime) {
  TestWorld w;
  auto& r = w.Object("R").AddComponent<RoutineProbe>();
  w.Begin();
  w.engine.time.timeScale = 0.5f;  // one second of game time takes 120 frames
  r.StartCoroutine(r.Steps());
  EXPECT_EQ(r.steps, (std::vector<std::string>{"first@0"}));
  // At half speed a frame adds 1/120 s, so 119 frames give about 0.992 s, just short of the
  // one-second wait.
  w.Frames(119);
  EXPECT_EQ(r.steps.size(), 1u);
  // Frame 120 ends the wait and frame 121 ends NextFrame.
  w.Frames(2);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"first@0", "second@120", "third@121"}));
}

TEST(RoutineRun, StopsForGoodWhenItsObjectIsDeactivated) {
  TestWorld w;
  GameObject& g = w.Object("R");
  auto& r = g.AddComponent<RoutineProbe>();
  w.Begin();
  r.StartCoroutine(r.Steps());
  g.SetActive(false);
  // Active again before any frame runs, so a routine that was merely paused would reach its second
  // step within the two seconds.
  g.SetActive(true);
  w.RunSeconds(2);
  EXPECT_EQ(r.steps.size(), 1u);
}

TEST(DelayedCall, RunsOnceAndNeverAfterItsObjectIsDestroyed) {
  TestWorld w;
  auto& kept = w.Object("Kept").AddComponent<RoutineProbe>();
  GameObject& doomed = w.Object("Doomed");
  auto& gone = doomed.AddComponent<RoutineProbe>();
  w.Begin();
  RoutineProbe::pinged.clear();
  kept.Invoke("Ping", 0.5f);
  gone.Invoke("Ping", 0.5f);
  w.scene->Destroy(doomed);
  w.Frames(1);  // swept at the end of this frame
  EXPECT_EQ(w.scene->FindByPath("Doomed"), nullptr);
  // One frame and 0.4 s come to about 0.417 s, still before the 0.5 s both calls were given.
  w.RunSeconds(0.4);
  EXPECT_TRUE(RoutineProbe::pinged.empty());
  // Far past the due time, so a repeated call or one from Doomed would show up as an extra name.
  w.RunSeconds(2);
  EXPECT_EQ(RoutineProbe::pinged, (std::vector<std::string>{"Kept"}));
}

}  // namespace
