// The animator's playback: transitions, triggers, clip events, clip sets, speed and tracks.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace ek {

// Counts the operations that clip events call on the animated object.
class AnimEventProbe : public Component {
  // Clip events reach a component by operation name, so the strings bound here have to match the
  // "call" values in the controller texts below. A mismatch would leave the counters at zero.
  EK_COMPONENT(AnimEventProbe)
 public:
  static void Bind(ClassBuilder<AnimEventProbe>& b) {
    b.op("OnAttack", &AnimEventProbe::OnAttack);
    b.op("Strike", &AnimEventProbe::Strike);
    b.op("PlayIdle", &AnimEventProbe::PlayIdle);
  }
  void OnAttack() { ++attacks; }
  // Stores each event's argument rather than a bare count, so a test can check both how often the
  // event fired and that its "arg" arrived.
  void Strike(int power) { strikes.push_back(power); }
  // Changes the animator's state from inside one of its own clip events, which is how a test gets
  // a state change in the middle of event firing.
  void PlayIdle() { GetComponent<Animator>()->Play("Idle"); }
  int attacks = 0;
  std::vector<int> strikes;
};
EK_REGISTER(AnimEventProbe)

namespace {

using test::TestWorld;

// Idle (loop) <-> Walk on a bool; Jump on a trigger, back by exit time; Die from any state on
// a trigger; Run on a float; Attack (no loop) with a strike event, back to Idle at its end.
constexpr const char* kKnight = R"({
  "parameters": { "Walk": "bool", "Jump": "trigger", "Die": "trigger",
                  "Speed": {"type": "float", "default": 0} },
  "defaultState": "Idle",
  "states": {
    "Idle":   { "frames": "idle_0..3", "fps": 4 },
    "Walk":   { "frames": ["walk_0", "walk_1"], "fps": 10 },
    "Run":    { "frames": "run_0..1", "fps": 10 },
    "Jump":   { "frames": "jump_0..1", "fps": 10, "loop": false },
    "Attack": { "frames": "attack_0..3", "fps": 10, "loop": false,
                "events": [ {"time": 0.2, "call": "OnAttack"} ] },
    "Swing":  { "frames": "swing_0..4", "fps": 10,
                "events": [ {"time": 0.1, "call": "Strike", "arg": 7}, {"time": 0.3, "call": "OnAttack"} ] },
    "Die":    { "frames": "die_0..1", "fps": 10, "loop": false }
  },
  "transitions": [
    { "from": "Idle", "to": "Walk", "when": [ {"param": "Walk", "is": true} ] },
    { "from": "Walk", "to": "Idle", "when": [ {"param": "Walk", "is": false} ] },
    { "from": ["Idle", "Walk"], "to": "Jump", "when": [ {"param": "Jump"} ] },
    { "from": "Jump", "to": "Idle", "exitTime": true },
    { "from": "Idle", "to": "Run", "when": [ {"param": "Speed", "greater": 0.5} ] },
    { "from": "Run", "to": "Idle", "when": [ {"param": "Speed", "less": 0.5} ] },
    { "from": "Attack", "to": "Idle", "exitTime": 1 },
    { "from": "any", "to": "Die", "when": [ {"param": "Die"} ] }
  ],
  "clipSets": {
    "sword": { "Idle": { "frames": "sword_idle_0..3", "fps": 4 },
               "Attack": { "frames": "sword_attack_0..3", "fps": 10, "loop": false,
                           "events": [ {"time": 0.1, "call": "OnAttack"} ] } }
  }
})";

// Parses a controller that is meant to be valid. The check is EXPECT and not ASSERT because ASSERT
// returns without a value and so only works in void functions. The streamed errors.front() is
// evaluated only when the check fails, that is, when there is at least one error to read.
std::shared_ptr<const AnimatorController> Parse(const char* text) {
  std::vector<std::string> errors;
  auto c = ParseController(text, "animations/test.json", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

// A started world with one object that carries a renderer, the event probe and an animator. The
// controller goes in before Begin, so the default state is already current when a test starts. The
// pointers refer to components inside w and are valid only as long as this struct lives.
struct Animated {
  explicit Animated(const char* controller = kKnight) {
    GameObject& g = w.Object("Knight");
    sprite = &g.AddComponent<SpriteRenderer>();
    probe = &g.AddComponent<AnimEventProbe>();
    animator = &g.AddComponent<Animator>();
    animator->SetControllerData(Parse(controller));
    w.Begin();
  }
  TestWorld w;
  SpriteRenderer* sprite;
  AnimEventProbe* probe;
  Animator* animator;
};

TEST(AnimatorTransitions, BoolsFloatsAndTheDefaultState) {
  Animated k;
  EXPECT_EQ(k.animator->state(), "Idle");
  k.w.Frame();
  EXPECT_EQ(k.sprite->sprite(), "idle_0");

  // Setting a parameter does not move the machine by itself; the transition is taken in the frame
  // that follows.
  k.animator->SetBool("Walk", true);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Walk");
  EXPECT_EQ(k.sprite->sprite(), "walk_0");  // the new state shows its first frame at once
  k.animator->SetBool("Walk", false);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Idle");

  // At exactly 0.5 neither Speed rule holds, since "greater" and "less" both compare against 0.5.
  // The machine stays where it is, here in Idle.
  k.animator->SetFloat("Speed", 0.5f);  // "greater" is strict
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Idle");
  k.animator->SetFloat("Speed", 0.9f);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Run");
  // 0.1 is below 0.5, so the "less" rule leads back out of Run.
  k.animator->SetFloat("Speed", 0.1f);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Idle");
}

// A trigger is a flag and not a counter: setting it twice is the same as setting it once, and the
// transition that uses it clears it.
TEST(AnimatorTransitions, ATriggerMovesTheMachineExactlyOnce) {
  Animated k;
  k.animator->SetTrigger("Jump");
  k.animator->SetTrigger("Jump");  // set twice before a frame: still one jump
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Jump");
  EXPECT_FALSE(k.animator->IsTriggerSet("Jump"));

  // Jump lasts 0.2 s and goes back to Idle by exit time, and does not jump again.
  k.w.RunSeconds(0.25);
  EXPECT_EQ(k.animator->state(), "Idle");
  // Half a second more in Idle would show a second jump if the trigger had survived the first one.
  k.w.RunSeconds(0.5);
  EXPECT_EQ(k.animator->state(), "Idle");
}

// A trigger stays set until a transition that names it is taken. States without such a transition
// neither use it up nor drop it.
TEST(AnimatorTransitions, AnUnusedTriggerWaitsForAStateThatUsesIt) {
  Animated k;
  k.animator->Play("Attack");  // Attack has no Jump transition
  k.animator->SetTrigger("Jump");
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Attack");
  EXPECT_TRUE(k.animator->IsTriggerSet("Jump"));
  // Attack has 4 frames at 10 fps and so lasts 0.4 s. With the frame above, about 0.47 s have
  // passed: Attack has ended, Idle has passed the machine on, and Jump, 0.2 s long, is still
  // running when it is checked.
  k.w.RunSeconds(0.45);  // Attack ends -> Idle, then Idle takes the waiting jump
  EXPECT_EQ(k.animator->state(), "Jump");
  EXPECT_FALSE(k.animator->IsTriggerSet("Jump"));
}

// The "any" rule also matches while the machine is already in Die. It must not be taken then, or a
// repeated trigger would restart the death clip.
TEST(AnimatorTransitions, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  Animated k;
  k.animator->SetBool("Walk", true);
  k.w.Frame();
  k.animator->SetTrigger("Die");
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Die");
  // Lets the state time move away from zero, so that a restart would show as a smaller time.
  k.w.RunSeconds(0.1);
  const float t = k.animator->stateTime();
  k.animator->SetTrigger("Die");
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Die");
  EXPECT_GT(k.animator->stateTime(), t);  // not restarted
  // The second trigger was not used by a transition, so it is still waiting.
  EXPECT_TRUE(k.animator->IsTriggerSet("Die"));
}

// Unlike a transition, Play needs no frame: state, time and sprite have changed by the time it
// returns.
TEST(AnimatorTransitions, PlayStartsAStateAtOnceAndIgnoresUnknownNames) {
  Animated k;
  // Time passes in Idle first, so the zero state time below comes from Play and not from a fresh
  // start.
  k.w.RunSeconds(0.3);
  k.animator->Play("Attack");
  EXPECT_EQ(k.animator->state(), "Attack");
  EXPECT_EQ(k.animator->stateTime(), 0);
  EXPECT_EQ(k.sprite->sprite(), "attack_0");
  k.w.RunSeconds(0.45);
  EXPECT_EQ(k.animator->state(), "Idle");  // exit time

  // An unknown name leaves the current state alone and writes a line to the log.
  k.animator->Play("Fly");
  EXPECT_EQ(k.animator->state(), "Idle");
  // ASSERT stops the test here when the log is empty, because calling back() on an empty container
  // is undefined.
  ASSERT_FALSE(k.w.engine.log.lines.empty());
  EXPECT_NE(k.w.engine.log.lines.back().find("no state \"Fly\""), std::string::npos);
}

// Clip events: once per pass at their time, whatever the frame length.
struct EventCase {
  const char* name;
  // Kept apart from the number of frames so that one table can compare many short steps with a
  // single long one over the same clip.
  float frameSeconds;  // one frame of this length
  int frames;
  int strikes;         // Swing: Strike at 0.1, OnAttack at 0.3, loop of 0.5 s
  int attacks;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages. It has to stay in the namespace of EventCase to be found.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }


class AnimatorEvents : public ::testing::TestWithParam<EventCase> {};

// A frame fires the events in the half-open span from its start time up to, but not including, its
// end time. Consecutive frames therefore share no moment and leave none out, which is what makes
// the counts independent of the frame length.
TEST_P(AnimatorEvents, FireOncePerPassAtTheirTime) {
  const EventCase& c = GetParam();
  Animated k;
  k.animator->Play("Swing");
  // Calls the engine directly because the step length comes from the case, while the world's own
  // Frame takes its fixed step.
  for (int i = 0; i < c.frames; ++i) k.w.engine.Frame(c.frameSeconds);
  EXPECT_EQ(static_cast<int>(k.probe->strikes.size()), c.strikes);
  EXPECT_EQ(k.probe->attacks, c.attacks);
  for (int power : k.probe->strikes) EXPECT_EQ(power, 7);  // the event's argument
}

// ThenTheNextFrame completes the case before it: the first 0.1 s frame covers [0, 0.1) and fires
// nothing, the second covers [0.1, 0.2) and fires Strike. In AFrameOverTwoLoops one 1.2 s step
// covers two full passes of 0.5 s and 0.2 s of a third, so Strike fires three times (0.1, 0.6,
// 1.1) and OnAttack twice (0.3, 0.8).
INSTANTIATE_TEST_SUITE_P(
    FrameSteps, AnimatorEvents,
    ::testing::Values(EventCase{"BeforeTheFirst", 1.0f / 60, 5, 0, 0},    // 0.083 s
                      EventCase{"SmallSteps", 1.0f / 60, 12, 1, 0},       // 0.2 s
                      EventCase{"AFrameOverBoth", 0.45f, 1, 1, 1},        // jumps over 0.1 and 0.3
                      EventCase{"ExactlyAtTheTime", 0.1f, 1, 0, 0},       // [0, 0.1) does not hold 0.1
                      EventCase{"ThenTheNextFrame", 0.1f, 2, 1, 0},
                      EventCase{"EveryLoop", 1.0f / 60, 90, 3, 3},        // 1.5 s: three passes
                      EventCase{"AFrameOverTwoLoops", 1.2f, 1, 3, 2}),    // 0.1, 0.3, 0.6, 0.8, 1.1
    [](const auto& info) { return std::string(info.param.name); });

// Attack ends after 0.4 s, so a 5 s step must fire its event at 0.2 once and not once for every
// 0.4 s that would fit. Entering the state again arms the event again.
TEST(AnimatorEventsNoLoop, AClipThatDoesNotLoopFiresOnlyOnce) {
  Animated k;
  k.animator->Play("Attack");
  k.w.engine.Frame(5.0f);  // far past the end, and Attack -> Idle follows
  EXPECT_EQ(k.probe->attacks, 1);
  k.animator->Play("Attack");
  // 0.15 s is short of the event at 0.2, so the count still stands at 1; the 0.1 s that follow
  // carry the playhead to 0.25 and past it.
  k.w.RunSeconds(0.15);
  EXPECT_EQ(k.probe->attacks, 1);
  k.w.RunSeconds(0.1);
  EXPECT_EQ(k.probe->attacks, 2);
}

// Both Combo events fall into the single 0.5 s frame. The first one plays Idle, so the event at
// 0.2 belongs to a state that is no longer current and must be dropped. Combo has no frames;
// "length" alone gives it a duration.
TEST(AnimatorEventsNoLoop, AnEventThatChangesTheStateStopsTheOldClipsEvents) {
  constexpr const char* kSelfStopping = R"({
    "defaultState": "Idle",
    "states": { "Idle": { "frames": ["i"] },
                "Combo": { "length": 1, "events": [ {"time": 0.1, "call": "PlayIdle"},
                                                    {"time": 0.2, "call": "OnAttack"} ] } } })";
  Animated k(kSelfStopping);
  k.animator->Play("Combo");
  k.w.engine.Frame(0.5f);
  EXPECT_EQ(k.animator->state(), "Idle");
  EXPECT_EQ(k.probe->attacks, 0);
}

// At speed 0 the animator stops checking transitions as well as moving time, so even a trigger on
// an "any" rule waits until the speed is raised.
TEST(AnimatorSpeed, ZeroFreezesTimeEventsAndTransitions) {
  Animated k;
  k.animator->Play("Swing");
  // Stops at 0.05 s, before Strike at 0.1. The two seconds that follow would be four passes of
  // Swing if time still ran, so the empty strikes list shows that it did not.
  k.w.RunSeconds(0.05);
  const float t = k.animator->stateTime();
  const std::string frame = k.sprite->sprite();
  k.animator->SetSpeed(0);
  k.animator->SetTrigger("Die");
  k.w.RunSeconds(2.0);
  EXPECT_EQ(k.animator->stateTime(), t);
  EXPECT_EQ(k.sprite->sprite(), frame);
  EXPECT_TRUE(k.probe->strikes.empty());
  EXPECT_EQ(k.animator->state(), "Swing");

  k.animator->SetSpeed(1);
  // The trigger set during the freeze was kept and is taken in the first frame that runs.
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Die");
}

TEST(AnimatorSpeed, DoublesThePlayhead) {
  Animated k;
  k.animator->SetSpeed(2);
  // Six frames of 1/60 s make 0.1 s, doubled to 0.2 s of state time. The tolerance allows for
  // rounding over six additions.
  k.w.Frames(6);  // 0.1 s of game time
  EXPECT_NEAR(k.animator->stateTime(), 0.2f, 1e-4f);
}

// Changing the clip set swaps the pictures and events under a running state without entering it
// again, so the clip goes on at the same point.
TEST(AnimatorClipSets, ReplacingTheClipsKeepsTheStateAndItsTime) {
  Animated k;
  // 0.6 s times 4 fps is 2.4, which shows frame 2. The sword clip has the same rate, so the same
  // time also gives its frame 2, and it shows as soon as SetClipSet returns.
  k.w.RunSeconds(0.6);  // Idle at 4 fps: frame 2
  EXPECT_EQ(k.sprite->sprite(), "idle_2");
  const float t = k.animator->stateTime();
  k.animator->SetClipSet("sword");
  EXPECT_EQ(k.animator->state(), "Idle");
  EXPECT_EQ(k.animator->stateTime(), t);
  EXPECT_EQ(k.sprite->sprite(), "sword_idle_2");

  // A state the set leaves out keeps its own clip; the set's events replace the state's.
  k.animator->SetBool("Walk", true);
  // The Walk parameter was set first because Play alone would not last: with Walk false, the next
  // frame would take the transition back to Idle.
  k.animator->Play("Walk");
  k.w.Frame();
  EXPECT_EQ(k.sprite->sprite(), "walk_0");
  k.animator->Play("Attack");
  // 0.15 s at 10 fps shows frame 1. The time also tells the two event lists apart: the sword's
  // event at 0.1 has passed, while the state's own event at 0.2 has not, so a count of 1 can only
  // come from the set.
  k.w.RunSeconds(0.15);
  EXPECT_EQ(k.sprite->sprite(), "sword_attack_1");
  EXPECT_EQ(k.probe->attacks, 1);

  k.animator->SetClipSet("");
  k.animator->Play("Idle");
  // Checked before any frame runs, because Walk is still true and the next frame would move Idle
  // on to Walk.
  EXPECT_EQ(k.sprite->sprite(), "idle_0");
}

// The name is kept as given even when the controller has no such set, and the lookup falls back to
// each state's own clip.
TEST(AnimatorClipSets, AnUnknownSetPlaysTheStatesOwnClips) {
  Animated k;
  k.animator->SetClipSet("spear");
  k.w.Frame();
  EXPECT_EQ(k.sprite->sprite(), "idle_0");
  EXPECT_EQ(k.animator->clipSet(), "spear");
}

// The animator offers its controller's parameters as fields beside its own ones. Names are
// case-sensitive: "Speed" is the float parameter with default 0, "speed" the playback rate that
// starts at 1.
TEST(AnimatorRegistry, ParametersStateAndSpeedReadByName) {
  Animated k;
  EXPECT_EQ(*Registry::GetField(*k.animator, "Walk")->get<bool>(), false);  // declared, never set
  EXPECT_EQ(*Registry::GetField(*k.animator, "Jump")->get<bool>(), false);
  EXPECT_EQ(*Registry::GetField(*k.animator, "Speed")->get<float>(), 0.0f);
  EXPECT_EQ(*Registry::GetField(*k.animator, "state")->get<std::string>(), "Idle");
  EXPECT_EQ(*Registry::GetField(*k.animator, "speed")->get<float>(), 1.0f);

  ASSERT_TRUE(Registry::SetField(*k.animator, "Walk", Value(true)));
  // Writing true to a trigger by name sets it, just as SetTrigger does.
  ASSERT_TRUE(Registry::SetField(*k.animator, "Jump", Value(true)));
  EXPECT_TRUE(k.animator->GetBool("Walk"));
  EXPECT_TRUE(*Registry::GetField(*k.animator, "Jump")->get<bool>());
  // An int is not converted to a bool. The write is refused and the value set above stays, as the
  // listing in the next check shows.
  EXPECT_FALSE(Registry::SetField(*k.animator, "Walk", Value(3)));
  EXPECT_EQ(*Registry::GetField(*k.animator, "parameters")->get<std::string>(), "Die=false Jump=true Speed=0 Walk=true");
  // An unknown name gives an empty optional and not a default value.
  EXPECT_FALSE(Registry::GetField(*k.animator, "Nothing").has_value());
}

// Property tracks: a panel slides and fades, a door's wing scales, a child switches on.
constexpr const char* kPanel = R"({
  "parameters": { "Action": "bool" },
  "defaultState": "Closed",
  "states": {
    "Closed": { "length": 0.5, "loop": false,
                "tracks": [ {"property": "position", "keys": [[0, [0, -400]]]} ] },
    "Open":   { "loop": false,
                "tracks": [ {"property": "position", "keys": [[0, [0, -400]], [0.5, [0, 0]]]},
                            {"property": "alpha", "keys": [[0, 0], [0.5, 1]]},
                            {"property": "scale", "keys": [[0, [1, 1]], [0.5, [2, 3]]]},
                            {"property": "active", "target": "Glow", "keys": [[0, false], [0.25, true]]} ] }
  },
  "transitions": [
    { "from": "Closed", "to": "Open", "when": [ {"param": "Action", "is": true} ] },
    { "from": "Open", "to": "Closed", "when": [ {"param": "Action", "is": false} ] }
  ]
})";

// Track values are relative to how the object was placed: position is added to the rest position,
// and scale multiplies the rest scale. One controller can therefore serve objects at different
// places and sizes.
TEST(AnimatorTracks, InterpolateLinearlyFromTheRestPosition) {
  TestWorld w;
  GameObject& door = w.Object("Door", nullptr, {3, 2, 0});
  door.transform().SetLocalScale({-1, 1, 1});  // facing left: the factor keeps the flip
  auto& sprite = door.AddComponent<SpriteRenderer>();
  GameObject& glow = w.Object("Glow", &door.transform());
  // Glow starts switched off, so finding it active later shows that the "active" track reached the
  // child named by its "target".
  glow.SetActive(false);
  auto& animator = door.AddComponent<Animator>();
  animator.SetControllerData(Parse(kPanel));
  w.Begin();
  w.Frame();
  // Closed has a single key of -400, which holds for the whole state and is added to the rest
  // height of 2.
  EXPECT_NEAR(door.transform().localPosition().y, 2 - 400, 1e-3f);

  animator.SetBool("Action", true);
  w.Frame();  // enters Open at time 0
  // 0.3 s of 0.5 s is 0.6 of the way. Position runs from -400 to -160, alpha reaches 0.6, and the
  // scale factors are 1.6 and 2.2; x is then multiplied by the rest scale of -1. Glow's key at
  // 0.25 has passed.
  w.RunSeconds(0.3);
  const Vec3 p = door.transform().localPosition();
  EXPECT_NEAR(p.x, 3, 1e-3f);
  // The slide covers 800 units a second, so a tiny rounding error in time shows up here much
  // larger than in the other values. That is why the tolerance is wider.
  EXPECT_NEAR(p.y, 2 - 160, 0.1f);
  EXPECT_NEAR(sprite.color().a, 0.6f, 1e-3f);
  EXPECT_NEAR(door.transform().localScale().x, -1.6f, 1e-3f);
  EXPECT_NEAR(door.transform().localScale().y, 2.2f, 1e-3f);
  EXPECT_TRUE(glow.activeSelf());

  w.RunSeconds(1.0);  // past the last key: the last value holds
  EXPECT_NEAR(door.transform().localPosition().y, 2, 1e-3f);
  EXPECT_FLOAT_EQ(sprite.color().a, 1.0f);
  EXPECT_FLOAT_EQ(door.transform().localScale().y, 3.0f);
}

// On an object with an Image, the position track moves the rect's offset and leaves the transform
// alone. The offset of 20 set before Begin is the rest value the track adds to.
TEST(AnimatorTracks, AWidgetSlidesByItsRectOffsetAndFadesByItsColour) {
  TestWorld w;
  GameObject& panel = w.Object("Panel");
  auto& image = panel.AddComponent<Image>();
  RectLayout r = image.rect();
  r.offset = {10, 20};
  image.SetRect(r);
  auto& animator = panel.AddComponent<Animator>();
  animator.SetControllerData(Parse(kPanel));
  w.Begin();
  animator.SetBool("Action", true);
  w.Frame();
  w.RunSeconds(0.5);
  EXPECT_NEAR(image.rect().offset.y, 20, 1e-3f);
  EXPECT_FLOAT_EQ(image.color().a, 1.0f);
  EXPECT_EQ(panel.transform().localPosition(), Vec3{});
  animator.SetBool("Action", false);
  // One frame is enough: Closed has only one key, so the panel is at 20 - 400 as soon as the state
  // is entered, with no slide between.
  w.Frame();
  EXPECT_NEAR(image.rect().offset.y, 20 - 400, 1e-3f);
}

// The alpha track drives the sprite and the image together. An Image that joins while the track
// runs must be picked up, although the animator had already found the object without one.
TEST(AnimatorTracks, AWidgetAddedWhileATrackPlaysIsFadedFromTheNextFrame) {
  TestWorld w;
  GameObject& panel = w.Object("Panel");
  auto& sprite = panel.AddComponent<SpriteRenderer>();
  auto& animator = panel.AddComponent<Animator>();
  animator.SetControllerData(Parse(kPanel));
  w.Begin();
  animator.SetBool("Action", true);
  w.Frame();
  w.RunSeconds(0.2);
  auto& image = panel.AddComponent<Image>();  // the animator looked for a widget before: none
  image.SetColor({1, 1, 1, 1});
  w.RunSeconds(0.1);
  EXPECT_NEAR(image.color().a, sprite.color().a, 1e-6f);
  // At about 0.3 s alpha is near 0.6. This check excludes the case where both colours merely agree
  // at 1, which the comparison above would accept.
  EXPECT_LT(image.color().a, 0.9f);
}

// Times outside the keys take the nearest end's value. Between keys the blend is linear: 1.5 lies
// halfway from {10, -10} to {10, 10} and gives {10, 0}.
TEST(AnimatorTracks, SampleBetweenKeys) {
  PropertyTrack t;
  t.keys = {{0.0f, {0, 0}}, {1.0f, {10, -10}}, {2.0f, {10, 10}}};
  EXPECT_EQ(t.Sample(-1), (Vec2{0, 0}));
  EXPECT_EQ(t.Sample(0.5f), (Vec2{5, -5}));
  EXPECT_EQ(t.Sample(1.5f), (Vec2{10, 0}));
  EXPECT_EQ(t.Sample(9), (Vec2{10, 10}));
  t.property = TrackProperty::Active;  // steps, never blends
  // Blending would give about {9.9, -9.9} here. An Active track holds the earlier key until the
  // next one is reached.
  EXPECT_EQ(t.Sample(0.99f), (Vec2{0, 0}));
}

// With no controller there are no states or parameters to check against, so Play and SetBool
// simply store what they are given, and the sprite stays under the control of other code.
TEST(AnimatorWithoutController, RecordsWhatCodeAsksAndChangesNothing) {
  TestWorld w;
  GameObject& g = w.Object("Thing");
  auto& sprite = g.AddComponent<SpriteRenderer>();
  sprite.SetSprite("crate");
  auto& animator = g.AddComponent<Animator>();
  w.Begin();
  animator.Play("Action");
  animator.SetBool("Action", true);
  w.Frames(3);
  EXPECT_EQ(animator.state(), "Action");
  EXPECT_TRUE(*Registry::GetField(animator, "Action")->get<bool>());
  EXPECT_EQ(sprite.sprite(), "crate");
}

}  // namespace
}  // namespace ek

namespace ek {
namespace {

// The animator finds where its frames go again whenever the object's components change.
TEST(AnimatorRenderer, ASpriteRendererAddedAfterTheAnimatorStartedShowsTheFrames) {
  TestWorld w;
  GameObject& g = w.Object("Knight");
  Animator& animator = g.AddComponent<Animator>();
  animator.SetControllerData(Parse(kKnight));
  w.Begin();
  // These frames run with no component to show the picture, which the animator has to tolerate.
  w.Frames(2);
  SpriteRenderer& sprite = g.AddComponent<SpriteRenderer>();
  w.Frame();
  EXPECT_EQ(sprite.sprite(), "idle_0");
  animator.SetBool("Walk", true);
  w.Frame();
  EXPECT_EQ(sprite.sprite(), "walk_0");
}

// An animator whose frame has not changed writes nothing, yet whatever else writes its
// object's picture in between is put right in the very next frame, as before.
struct OutsideWrite {
  const char* name;
  // A plain function pointer, which the lambdas in the table can convert to only as long as they
  // capture nothing.
  void (*write)(Animator&, SpriteRenderer&);
};

class AnimatorFrameKept : public ::testing::TestWithParam<OutsideWrite> {};

// Three frames are about 0.05 s, far from the change to idle_1 at 0.25 s. The sprite can only
// return to idle_0 because the animator notices the write, not because a new frame happens to be
// due.
TEST_P(AnimatorFrameKept, AnOutsideWriteIsPutRightInTheNextFrame) {
  Animated a;  // "Idle" at 4 frames a second: idle_0 for the first quarter second
  a.w.Frames(2);
  ASSERT_EQ(a.sprite->sprite(), "idle_0");
  GetParam().write(*a.animator, *a.sprite);
  a.w.Frame();
  EXPECT_EQ(a.sprite->sprite(), "idle_0");
}

INSTANTIATE_TEST_SUITE_P(
    Writes, AnimatorFrameKept,
    ::testing::Values(
        OutsideWrite{"ByCode", [](Animator&, SpriteRenderer& s) { s.SetSprite("crate"); }},
        OutsideWrite{"ThroughTheRegistry",
                     [](Animator&, SpriteRenderer& s) { ASSERT_TRUE(Registry::SetField(s, "sprite", Value(std::string("crate")))); }},
        OutsideWrite{"WhileTheAnimatorWasOff",
                     [](Animator& a, SpriteRenderer& s) {
                       a.SetEnabled(false);
                       s.SetSprite("crate");
                       a.SetEnabled(true);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorRenderer, AnImageWrittenFromOutsideIsPutRightInTheNextFrame) {
  TestWorld w;
  GameObject& g = w.Object("Icon");
  Image& image = g.AddComponent<Image>();
  g.AddComponent<Animator>().SetControllerData(Parse(kKnight));
  w.Begin();
  w.Frames(2);
  image.SetSprite("crate");
  w.Frame();
  EXPECT_EQ(image.sprite(), "idle_0");
}

// Clip frames go to one component, and a SpriteRenderer takes precedence over an Image. The image
// keeps the last frame it was given, whereas an alpha track fades both.
TEST(AnimatorRenderer, AnImageGivesWayToASpriteRendererAddedLater) {
  TestWorld w;
  GameObject& g = w.Object("Icon");
  Image& image = g.AddComponent<Image>();
  Animator& animator = g.AddComponent<Animator>();
  animator.SetControllerData(Parse(kKnight));
  w.Begin();
  w.Frame();
  EXPECT_EQ(image.sprite(), "idle_0");
  SpriteRenderer& sprite = g.AddComponent<SpriteRenderer>();
  animator.SetBool("Walk", true);
  w.Frame();
  EXPECT_EQ(sprite.sprite(), "walk_0");
  EXPECT_EQ(image.sprite(), "idle_0");
}

}  // namespace
}  // namespace ek

namespace ek {
namespace {

// A machine that has rested a long time, its transitions long since checked and found
// wanting, still answers each way its state can change in the very next frame.
struct ChangeAfterRest {
  const char* what;
  void (*change)(Animator&);
  // The state expected one frame after the change, which is not always the state the change itself
  // leads to.
  const char* state;
};

// Go is declared and never set, so it reads false and the only transition holds from the start. A
// newly set controller therefore has to go from Idle to Other in its first frame.
constexpr const char* kTwoStates = R"({
  "parameters": { "Go": "bool" },
  "defaultState": "Idle",
  "states": { "Idle": { "frames": "a_0..1" }, "Other": { "frames": "b_0..1" } },
  "transitions": [ { "from": "Idle", "to": "Other", "when": [ {"param": "Go", "is": false} ] } ]
})";

class AnimatorAtRest : public ::testing::TestWithParam<ChangeAfterRest> {};

// The second of rest lets the animator settle with nothing to do. If it skips checks while nothing
// changes, every kind of change has to wake it.
TEST_P(AnimatorAtRest, AnyChangeIsSeenInTheNextFrame) {
  Animated k;
  k.w.RunSeconds(1);
  ASSERT_EQ(k.animator->state(), "Idle");
  GetParam().change(*k.animator);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), GetParam().state) << GetParam().what;
}

// Writing a value that is already set must not hide an earlier real change, and a bool that is set
// and reset before the frame leaves no trace, since transitions see only the values at the time of
// the frame.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, AnimatorAtRest,
    ::testing::Values(
        ChangeAfterRest{"bool", [](Animator& a) { a.SetBool("Walk", true); }, "Walk"},
        ChangeAfterRest{"float", [](Animator& a) { a.SetFloat("Speed", 0.9f); }, "Run"},
        ChangeAfterRest{"trigger", [](Animator& a) { a.SetTrigger("Jump"); }, "Jump"},
        ChangeAfterRest{"by name", [](Animator& a) { Registry::SetField(a, "Walk", Value(true)); }, "Walk"},
        ChangeAfterRest{"set twice, same value",
                        [](Animator& a) {
                          a.SetBool("Walk", false);
                          a.SetBool("Walk", true);
                          a.SetBool("Walk", true);
                        },
                        "Walk"},
        ChangeAfterRest{"set and set back", [](Animator& a) {
                          a.SetBool("Walk", true);
                          a.SetBool("Walk", false);
                        }, "Idle"},
        // Walk with Walk false goes straight back to Idle.
        ChangeAfterRest{"played state", [](Animator& a) { a.Play("Walk"); }, "Idle"},
        ChangeAfterRest{"other controller", [](Animator& a) { a.SetControllerData(Parse(kTwoStates)); }, "Other"}),
    [](const ::testing::TestParamInfo<ChangeAfterRest>& info) {
      // Test names may hold only letters, digits and underscores, so spaces and commas are
      // dropped: "set twice, same value" becomes "settwicesamevalue". The cast is needed because
      // isalnum is undefined for negative char values.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// Hurt plays once and recovers into Walk at its end, but only while walking.
constexpr const char* kRecover = R"({
  "parameters": { "Walk": "bool" },
  "defaultState": "Idle",
  "states": { "Idle": { "frames": "idle_0..1" }, "Walk": { "frames": "walk_0..1" },
              "Hurt": { "frames": "hurt_0..3", "fps": 10, "loop": false } },
  "transitions": [ { "from": "Hurt", "to": "Walk", "exitTime": 1, "when": [ {"param": "Walk", "is": true} ] } ]
})";

// The condition already holds and only time is missing. Hurt lasts 0.4 s, so the machine has to
// leave after that even though no parameter changes in the meantime.
TEST(AnimatorAtRestExitTime, AnExitTimeAheadIsWaitedForWithoutAnyChange) {
  Animated k(kRecover);
  k.animator->Play("Hurt");
  k.animator->SetBool("Walk", true);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Hurt");
  k.w.RunSeconds(0.45);
  EXPECT_EQ(k.animator->state(), "Walk");
}

// The reverse order: the clip has long ended and only the condition is missing. The exit time
// counts as reached from then on, so setting Walk is enough to leave in the next frame.
TEST(AnimatorAtRestExitTime, APassedExitTimeStillWaitsForItsCondition) {
  Animated k(kRecover);
  k.animator->Play("Hurt");
  k.w.RunSeconds(1);
  EXPECT_EQ(k.animator->state(), "Hurt");
  k.animator->SetBool("Walk", true);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Walk");
}

}  // namespace
}  // namespace ek
