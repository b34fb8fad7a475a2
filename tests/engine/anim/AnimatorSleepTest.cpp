// Sleeping animators: an animator out of the Update pass shows the same frames, keeps the same
// time and state and fires the same events in the same frames as its twin kept awake, however
// long it slept and whatever woke it, before or after its place in the pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestWorld.h"

namespace ek {

// Writes down the frame of every clip event it hears.
class SleepProbe : public Component {
  EK_COMPONENT(SleepProbe)
 public:
  static void Bind(ClassBuilder<SleepProbe>& b) { b.op("OnAttack", &SleepProbe::OnAttack); }
  void OnAttack() { heard.push_back(time().frameCount); }
  std::vector<std::int64_t> heard;
};
EK_REGISTER(SleepProbe)

namespace sleeping {

// When a change reaches the animators: in the Update pass before or after their place, in a
// physics step before the pass, or in LateUpdate after it.
enum class When { BeforeItsPlace, AfterItsPlace, InAPhysicsStep, InLateUpdate };

// Runs a job once at its next moment of the kind asked for.
class Changer : public Component {
  EK_COMPONENT(Changer)
 public:
  void FixedUpdate() override { Run(When::InAPhysicsStep); }
  void Update() override { Run(When::BeforeItsPlace); }
  void LateUpdate() override { Run(When::InLateUpdate); }
  void Run(When moment) {
    if (!job || (moment != when && !(moment == When::BeforeItsPlace && when == When::AfterItsPlace))) return;
    auto run = std::move(job);
    job = nullptr;
    run();
  }
  std::function<void()> job;
  When when = When::BeforeItsPlace;
};

constexpr const char* kWalker = R"({
  "parameters": { "Walk": "bool", "Jump": "trigger", "Speed": {"type": "float", "default": 0} },
  "defaultState": "Idle",
  "states": {
    "Idle":   { "frames": "idle_0..3", "fps": 7 },
    "Walk":   { "frames": "walk_0..5", "fps": 9, "speed": 1.3 },
    "Run":    { "frames": "run_0..2", "fps": 11 },
    "Jump":   { "frames": "jump_0..2", "fps": 10, "loop": false },
    "Glow":   { "frames": ["glow"], "fps": 3 },
    "Strike": { "frames": "strike_0..3", "fps": 12, "loop": false,
                "events": [ {"time": 0.1, "call": "OnAttack"} ] }
  },
  "transitions": [
    { "from": "Idle", "to": "Walk", "when": [ {"param": "Walk", "is": true} ] },
    { "from": "Walk", "to": "Idle", "when": [ {"param": "Walk", "is": false} ] },
    { "from": "any", "to": "Jump", "when": [ {"param": "Jump"} ] },
    { "from": "Jump", "to": "Idle", "exitTime": true },
    { "from": "Idle", "to": "Run", "when": [ {"param": "Speed", "greater": 0.5} ] },
    { "from": "Strike", "to": "Idle", "exitTime": 1 }
  ],
  "clipSets": { "alt": { "Idle": { "frames": "alt_0..2", "fps": 5 } } }
})";

constexpr const char* kOther = R"({
  "defaultState": "Spin",
  "states": { "Spin": { "frames": "spin_0..5", "fps": 10 } }
})";

std::shared_ptr<const AnimatorController> ParseSleepy(const char* text) {
  std::vector<std::string> errors;
  auto c = ParseController(text, "animations/sleep.json", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Frames of uneven length, as a phone gives them.
float FrameSeconds(int i) { return (1.0f + 0.45f * std::sin(static_cast<float>(i) * 1.7f)) / 60.0f; }

struct Twin {
  GameObject* object = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
  SleepProbe* probe = nullptr;
};

// A sleeper and its twin kept awake, between a changer before them in the pass and one after.
struct Twins {
  explicit Twins(bool withRenderer = true, const char* controller = kWalker) {
    early = &w.Object("Early").AddComponent<Changer>();
    sleeper = Make("Sleeper", withRenderer, controller);
    twin = Make("Twin", withRenderer, controller);
    twin.animator->KeepAwake(true);
    late = &w.Object("Late").AddComponent<Changer>();
    w.Begin();
  }
  Twin Make(const char* name, bool withRenderer, const char* controller) {
    Twin a;
    a.object = &w.Object(name);
    if (withRenderer) a.sprite = &a.object->AddComponent<SpriteRenderer>();
    a.probe = &a.object->AddComponent<SleepProbe>();
    a.animator = &a.object->AddComponent<Animator>();
    if (controller) a.animator->SetControllerData(ParseSleepy(controller));
    return a;
  }
  // The same change made to both, at the same place in the pass relative to each.
  void Change(When when, std::function<void(Twin&)> change) {
    Changer* changer = when == When::AfterItsPlace ? late : early;
    changer->when = when;
    changer->job = [this, change] {
      change(sleeper);
      change(twin);
    };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.engine.Frame(FrameSeconds(frame++));
      ExpectAlike();
    }
  }
  void ExpectAlike() {
    const Animator& s = *sleeper.animator;
    const Animator& t = *twin.animator;
    const std::string at = "frame " + std::to_string(w.engine.time.frameCount);
    EXPECT_EQ(s.state(), t.state()) << at;
    EXPECT_TRUE(SameBits(s.stateTime(), t.stateTime())) << at << ": " << s.stateTime() << " vs " << t.stateTime();
    EXPECT_TRUE(SameBits(s.normalizedTime(), t.normalizedTime())) << at;
    if (sleeper.sprite || twin.sprite) {
      ASSERT_TRUE(sleeper.sprite && twin.sprite) << at;
      EXPECT_EQ(sleeper.sprite->sprite(), twin.sprite->sprite()) << at;
    }
    EXPECT_EQ(sleeper.probe->heard, twin.probe->heard) << at;
  }

  test::TestWorld w;
  Changer* early;
  Changer* late;
  Twin sleeper, twin;
  int frame = 0;
};

// ---- a long sleep -----------------------------------------------------------------------

struct LongRest {
  const char* name;
  const char* controller;  // null: no controller, the playhead only counts
  std::function<void(Animator&)> setUp;
};

class AnimatorLongSleep : public ::testing::TestWithParam<LongRest> {};

TEST_P(AnimatorLongSleep, EndsBitForBitWhereSteppingEveryFrameWould) {
  Twins t(true, GetParam().controller);
  if (GetParam().setUp) {
    GetParam().setUp(*t.sleeper.animator);
    GetParam().setUp(*t.twin.animator);
  }
  t.Frames(1200);  // twenty seconds of uneven frames, compared in each
  EXPECT_TRUE(t.sleeper.animator->asleep());
  EXPECT_FALSE(t.twin.animator->asleep());
}

INSTANTIATE_TEST_SUITE_P(
    Clips, AnimatorLongSleep,
    ::testing::Values(LongRest{"Looping", kWalker, nullptr},
                      LongRest{"StateSpeedAndOwnSpeed", kWalker,
                               [](Animator& a) {
                                 a.SetSpeed(0.73f);
                                 a.SetBool("Walk", true);
                               }},
                      LongRest{"AClipThatEnds", kWalker, [](Animator& a) { a.Play("Jump"); }},
                      LongRest{"OneFrame", kWalker, [](Animator& a) { a.Play("Glow"); }},
                      LongRest{"OtherClipSet", kWalker, [](Animator& a) { a.SetClipSet("alt"); }},
                      LongRest{"Frozen", kWalker, [](Animator& a) { a.SetSpeed(0); }},
                      LongRest{"NoController", nullptr, [](Animator& a) { a.SetSpeed(1.1f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- woken by a change ------------------------------------------------------------------

struct Wakening {
  const char* name;
  std::function<void(Twin&)> change;
  std::function<void(Twin&)> after;  // a second change some frames later, or none
  bool withRenderer = true;
};

void PrintTo(const Wakening& w, std::ostream* os) { *os << w.name; }
const char* WhenName(When when) {
  switch (when) {
    case When::BeforeItsPlace: return "BeforeItsPlace";
    case When::AfterItsPlace: return "AfterItsPlace";
    case When::InAPhysicsStep: return "InAPhysicsStep";
    case When::InLateUpdate: return "InLateUpdate";
  }
  return "";
}
void PrintTo(When when, std::ostream* os) { *os << WhenName(when); }

test::TestWorld* g_world = nullptr;  // for the changes that reach the engine

class AnimatorWoken : public ::testing::TestWithParam<std::tuple<Wakening, When>> {};

TEST_P(AnimatorWoken, InTheMiddleOfAFrameAsIfItHadNeverSlept) {
  const Wakening& w = std::get<0>(GetParam());
  const When when = std::get<1>(GetParam());
  // After rests of ten lengths in a row: some end between two of Idle's pictures, one in the
  // very frame the picture changes.
  for (int rest = 90; rest < 100; ++rest) {
    SCOPED_TRACE("rest of " + std::to_string(rest) + " frames");
    Twins t(w.withRenderer);
    g_world = &t.w;
    t.Frames(rest);
    ASSERT_TRUE(t.sleeper.animator->asleep());
    t.Change(when, w.change);
    t.Frames(13);
    ASSERT_FALSE(t.early->job || t.late->job) << "the change was made";
    if (w.after) {
      t.Change(when, w.after);
      t.Frames(13);
      ASSERT_FALSE(t.early->job || t.late->job) << "the second change was made";
    }
    t.Frames(40);
    g_world = nullptr;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, AnimatorWoken,
    ::testing::Combine(
        ::testing::Values(
            Wakening{"Bool", [](Twin& a) { a.animator->SetBool("Walk", true); },
                     [](Twin& a) { a.animator->SetBool("Walk", false); }},
            Wakening{"Float", [](Twin& a) { a.animator->SetFloat("Speed", 0.9f); }, nullptr},
            Wakening{"Trigger", [](Twin& a) { a.animator->SetTrigger("Jump"); }, nullptr},
            Wakening{"ByName", [](Twin& a) { Registry::SetField(*a.animator, "Walk", Value(true)); }, nullptr},
            Wakening{"Play", [](Twin& a) { a.animator->Play("Walk"); }, nullptr},
            Wakening{"PlayAStateWithAnEvent", [](Twin& a) { a.animator->Play("Strike"); },
                     [](Twin& a) { a.animator->Play("Strike"); }},
            Wakening{"Speed", [](Twin& a) { a.animator->SetSpeed(2.5f); },
                     [](Twin& a) { a.animator->SetSpeed(0.4f); }},
            Wakening{"SpeedByName", [](Twin& a) { Registry::SetField(*a.animator, "speed", Value(0.5)); }, nullptr},
            Wakening{"Freeze", [](Twin& a) { a.animator->SetSpeed(0); },
                     [](Twin& a) { a.animator->SetSpeed(1); }},
            Wakening{"ClipSet", [](Twin& a) { a.animator->SetClipSet("alt"); },
                     [](Twin& a) { a.animator->SetClipSet(""); }},
            Wakening{"Controller", [](Twin& a) { a.animator->SetControllerData(ParseSleepy(kOther)); }, nullptr},
            Wakening{"SwitchedOff", [](Twin& a) { a.animator->SetEnabled(false); },
                     [](Twin& a) { a.animator->SetEnabled(true); }},
            Wakening{"ObjectInactive", [](Twin& a) { a.object->SetActive(false); },
                     [](Twin& a) { a.object->SetActive(true); }},
            Wakening{"PictureWritten", [](Twin& a) { a.sprite->SetSprite("crate"); }, nullptr},
            Wakening{"RendererAdded", [](Twin& a) { a.sprite = &a.object->AddComponent<SpriteRenderer>(); }, nullptr,
                     false},
            Wakening{"TimeScale", [](Twin&) { g_world->engine.time.timeScale = 0.37f; },
                     [](Twin&) { g_world->engine.time.timeScale = 1; }}),
        ::testing::Values(When::BeforeItsPlace, When::AfterItsPlace, When::InAPhysicsStep, When::InLateUpdate)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + WhenName(std::get<1>(info.param));
    });

// An animator that must run its transitions or its clip's events every frame stays in the pass.
TEST(AnimatorSleep, OnlyWhatCanChangeNothingSleeps) {
  Twins t;
  t.Frames(2);
  EXPECT_TRUE(t.sleeper.animator->asleep());
  t.Change(When::BeforeItsPlace, [](Twin& a) { a.animator->Play("Strike"); });
  t.Frames(3);
  EXPECT_FALSE(t.sleeper.animator->asleep()) << "its event is still ahead";
  t.Frames(60);
  EXPECT_EQ(t.sleeper.animator->state(), "Idle");
  EXPECT_TRUE(t.sleeper.animator->asleep());
  EXPECT_EQ(t.sleeper.probe->heard.size(), 1u);
  // A jump waits for its exit time asleep, and lands in Idle in its place in the pass.
  t.Change(When::BeforeItsPlace, [](Twin& a) { a.animator->SetTrigger("Jump"); });
  t.Frames(3);
  EXPECT_EQ(t.sleeper.animator->state(), "Jump");
  EXPECT_TRUE(t.sleeper.animator->asleep());
  t.Frames(30);
  EXPECT_EQ(t.sleeper.animator->state(), "Idle");
}

}  // namespace sleeping
}  // namespace ek
