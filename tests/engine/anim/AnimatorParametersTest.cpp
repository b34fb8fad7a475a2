// The animator's parameters: the controller's own ones are read by place, and every value is
// still reached by name, before a controller is loaded, across controllers and across types.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestWorld.h"

namespace ek {
namespace parameters {

// Speed starts at 0.25, below the 0.5 that leads to Run, so an untouched controller rests in Idle.
// No transition leads back to Idle, so a state once entered stays readable.
constexpr const char* kMover = R"({
  "parameters": { "Walk": "bool", "Jump": "trigger", "Speed": {"type": "float", "default": 0.25} },
  "defaultState": "Idle",
  "states": { "Idle": { "frames": "idle_0..1" }, "Walk": { "frames": "walk_0..1" },
              "Run": { "frames": "run_0..1" }, "Jump": { "frames": "jump_0..1", "loop": false } },
  "transitions": [
    { "from": "any", "to": "Jump", "when": [ {"param": "Jump"} ] },
    { "from": "Idle", "to": "Walk", "when": [ {"param": "Walk", "is": true} ] },
    { "from": "Idle", "to": "Run", "when": [ {"param": "Speed", "greater": 0.5} ] }
  ]
})";

// Shares only Walk with kMover, which leaves Jump and Speed undeclared after a switch to it.
constexpr const char* kDoor = R"({
  "parameters": { "Walk": "bool", "Open": "bool" },
  "defaultState": "Shut",
  "states": { "Shut": { "frames": "shut" }, "Ajar": { "frames": "ajar" } },
  "transitions": [ { "from": "Shut", "to": "Ajar", "when": [ {"param": "Open", "is": true} ] } ]
})";

std::shared_ptr<const AnimatorController> ParseNamed(const char* text) {
  std::vector<std::string> errors;
  auto c = ParseController(text, "animations/params.json", errors);
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

// The world must be declared before the pointer, because members are built in that order and the
// pointer is taken from the world. Begin is left to each test, so values can be set before it.
struct Machine {
  Machine() : animator(&w.Object("Mover").AddComponent<Animator>()) {}
  test::TestWorld w;
  Animator* animator;
};

TEST(AnimatorParameters, ValuesSetBeforeTheControllerAreItsStartingValues) {
  Machine m;
  m.animator->SetFloat("Speed", 0.9f);
  m.animator->SetTrigger("Jump");
  m.animator->SetBool("Extra", true);
  m.animator->SetControllerData(ParseNamed(kMover));
  m.w.Begin();
  EXPECT_EQ(m.animator->parametersText(), "Extra=true Jump=true Speed=0.9 Walk=false");
  m.w.Frame();
  // Speed at 0.9 would also allow Idle to Run, but any-state transitions come first, so Jump wins.
  EXPECT_EQ(m.animator->state(), "Jump");
  EXPECT_FALSE(m.animator->IsTriggerSet("Jump")) << "the transition used it up";
  EXPECT_EQ(m.animator->parametersText(), "Extra=true Jump=false Speed=0.9 Walk=false");
}

TEST(AnimatorParameters, AnotherControllerKeepsEveryValueByName) {
  Machine m;
  m.animator->SetControllerData(ParseNamed(kMover));
  m.w.Begin();
  m.animator->SetBool("Walk", true);
  m.animator->SetFloat("Speed", 0.75f);
  m.animator->SetControllerData(ParseNamed(kDoor));
  EXPECT_TRUE(m.animator->GetBool("Walk"));
  EXPECT_FLOAT_EQ(m.animator->GetFloat("Speed"), 0.75f) << "a name the door does not declare stays";
  // Names are listed in alphabetical order. Jump, never set here, is gone with its controller,
  // while Speed keeps the value it was given.
  EXPECT_EQ(m.animator->parametersText(), "Open=false Speed=0.75 Walk=true");
  m.animator->SetBool("Open", true);
  m.w.Frame();
  EXPECT_EQ(m.animator->state(), "Ajar");
  m.animator->SetControllerData(ParseNamed(kMover));
  EXPECT_TRUE(m.animator->GetBool("Open"));
  EXPECT_EQ(m.animator->parametersText(), "Jump=false Open=true Speed=0.75 Walk=true");
}

TEST(AnimatorParameters, ANameSetAsAnotherTypeStaysApartFromTheDeclaredOne) {
  Machine m;
  m.animator->SetControllerData(ParseNamed(kMover));
  m.w.Begin();
  m.animator->SetBool("Speed", true);  // Speed is the controller's float
  m.w.Frame();
  // The bool named Speed does not reach the transition, which still compares the float 0.25 with
  // 0.5.
  EXPECT_EQ(m.animator->state(), "Idle");
  EXPECT_FLOAT_EQ(m.animator->GetFloat("Speed"), 0.25f);
  EXPECT_TRUE(m.animator->GetBool("Speed"));
  // Setting a field by name goes by the declared type: 0.9 lands in the float, passes 0.5 and
  // starts Run.
  ASSERT_TRUE(Registry::SetField(*m.animator, "Speed", Value(0.9)));
  m.w.Frame();
  EXPECT_EQ(m.animator->state(), "Run");
  EXPECT_EQ(*Registry::GetField(*m.animator, "Jump")->get<bool>(), false);
  m.animator->SetTrigger("Jump");
  // Read before another frame runs, since the any-state transition would use the trigger up.
  EXPECT_EQ(*Registry::GetField(*m.animator, "Jump")->get<bool>(), true);
}

}  // namespace parameters
}  // namespace ek
