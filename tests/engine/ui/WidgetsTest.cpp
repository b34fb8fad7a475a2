// Widget state: the fill of an image, button presses and their bound calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace ek {

// Receives a button's bound calls.
class ButtonTarget : public Component {
  EK_COMPONENT(ButtonTarget)
 public:
  // The bindings in these tests name a method by text, so each string here must match the one
  // given to AddOnClick, odd spelling included.
  static void Bind(ClassBuilder<ButtonTarget>& b) {
    b.op("OnLoadLevel", &ButtonTarget::OnLoadLevel);
    b.op("PanelOnn", &ButtonTarget::PanelOnn);
    b.op("DisableButton", &ButtonTarget::DisableButton);
  }
  void OnLoadLevel(int level) { calls.push_back("OnLoadLevel " + std::to_string(level)); }
  void PanelOnn() { calls.push_back("PanelOnn"); }
  // Writes its entry before it switches the button off, so the log shows where in the press the
  // change happened. The button pointer must be set first, as ButtonWorld does.
  void DisableButton() {
    calls.push_back("DisableButton");
    button->SetInteractable(false);
  }
  // One entry per call, oldest first, with the argument added where there is one, so a single
  // comparison checks order, count and arguments.
  std::vector<std::string> calls;
  Button* button = nullptr;
};
EK_REGISTER(ButtonTarget)

namespace {

using test::TestWorld;

struct FillCase {
  const char* name;
  float given;
  float shown;
};
// GoogleTest finds this overload by its name and uses it to print the parameter, so a failure
// shows the case's name instead of raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }


class ImageFill : public ::testing::TestWithParam<FillCase> {};

// Sets the fill twice, by the setter and by the registry, and expects the same limits from both:
// 1.7 reads back as 1 and -0.25 as 0. Exact comparison works because the expected values are 0,
// 0.5 and 1, which a float holds exactly. NaN must come back as 0; it equals nothing, itself
// included, so one that got through would fail here.
TEST_P(ImageFill, StaysWithinZeroAndOne) {
  TestWorld w;
  auto& image = w.Object("Bar").AddComponent<Image>();
  image.SetFillAmount(GetParam().given);
  EXPECT_EQ(image.fillAmount(), GetParam().shown);
  // The same through the registry, as scripts and level data set it.
  Registry::SetField(image, "fillAmount", Value(GetParam().given));
  EXPECT_EQ(*Registry::GetField(image, "fillAmount")->get<float>(), GetParam().shown);
}

// The last argument turns each case's name into the end of its test name, where GoogleTest wants
// unique names of letters and digits, hence "MinusInfinity".
INSTANTIATE_TEST_SUITE_P(
    Values, ImageFill,
    ::testing::Values(FillCase{"Half", 0.5f, 0.5f}, FillCase{"Empty", 0, 0}, FillCase{"Full", 1, 1},
                      FillCase{"Negative", -0.25f, 0}, FillCase{"Over", 1.7f, 1},
                      FillCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
                      FillCase{"Infinity", std::numeric_limits<float>::infinity(), 1},
                      FillCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A button and a target on separate objects, with the press observed twice: the target logs bound
// calls, while OnClicked counts the Clicked event. The subscription holds this object's address,
// so a ButtonWorld has to stay where it was built.
struct ButtonWorld {
  ButtonWorld() {
    target = &w.Object("Menu").AddComponent<ButtonTarget>();
    button = &w.Object("Level2").AddComponent<Button>();
    target->button = button;
    button->Clicked.Subscribe(this, &ButtonWorld::OnClicked);
  }
  void OnClicked() { ++clicked; }
  TestWorld w;
  ButtonTarget* target;
  Button* button;
  int clicked = 0;
};

TEST(ButtonPress, CallsEveryBindingInOrderWithItsArgument) {
  ButtonWorld b;
  b.button->AddOnClick({b.target, "OnLoadLevel", 2});
  // nullopt stands for a call without an argument, which suits PanelOnn as it takes none; the 2
  // above reaches OnLoadLevel as its int.
  b.button->AddOnClick({b.target, "PanelOnn", std::nullopt});
  b.w.Begin();
  EXPECT_TRUE(b.button->Press());
  EXPECT_EQ(b.target->calls, (std::vector<std::string>{"OnLoadLevel 2", "PanelOnn"}));
  EXPECT_EQ(b.clicked, 1);
}

// Each block undoes the previous condition before it sets the next, so every refused press has one
// cause: not interactable, then object inactive, then component disabled.
TEST(ButtonPress, IsIgnoredWhenNotInteractableOrSwitchedOff) {
  ButtonWorld b;
  b.button->AddOnClick({b.target, "PanelOnn", std::nullopt});
  b.w.Begin();
  b.button->SetInteractable(false);
  EXPECT_FALSE(b.button->Press());
  // True here although the press is refused, so it doesn't report the press's outcome; that the
  // bindings stayed silent shows in the empty log and the zero count at the end.
  EXPECT_TRUE(Registry::Call(*b.button, "Press"));  // the registered press obeys it too
  b.button->SetInteractable(true);
  b.button->gameObject().SetActive(false);
  EXPECT_FALSE(b.button->Press());
  b.button->gameObject().SetActive(true);
  b.button->SetEnabled(false);
  EXPECT_FALSE(b.button->Press());
  EXPECT_TRUE(b.target->calls.empty());
  EXPECT_EQ(b.clicked, 0);
}

// The first binding turns the button off in the middle of the press. The second must still run, so
// interactability decides whether a press starts, not whether it goes on; the next press is then
// refused.
TEST(ButtonPress, ABindingThatDisablesTheButtonLetsThePressFinish) {
  ButtonWorld b;
  b.button->AddOnClick({b.target, "DisableButton", std::nullopt});
  b.button->AddOnClick({b.target, "PanelOnn", std::nullopt});
  b.w.Begin();
  EXPECT_TRUE(b.button->Press());
  EXPECT_EQ(b.target->calls, (std::vector<std::string>{"DisableButton", "PanelOnn"}));
  EXPECT_FALSE(b.button->Press());
}

}  // namespace
// Widgets are looked for by their kind, not by a cast: every widget however it was attached
// (by code, by the loader through the registry, bare by hand) is found as a Widget, first in
// its object's order, from its children too; what is not a widget is not.
TEST(WidgetKind, EveryWidgetIsFoundAsOneAndNothingElseIs) {
  using Attach = Component* (*)(GameObject&);
  // A lambda converts to the Attach pointer only if its return type matches exactly. The first
  // would return Button*, so it spells out Component*; the other two already return that.
  const std::pair<const char*, Attach> ways[] = {
      {"AddComponent", [](GameObject& g) -> Component* { return &g.AddComponent<Button>(); }},
      {"registry", [](GameObject& g) { return &g.AttachComponent(Registry::Get().Find("Image")->create()); }},
      {"bare", [](GameObject& g) { return &g.AttachComponent(std::make_unique<Button>()); }},
  };
  for (const auto& [way, attach] : ways) {
    SCOPED_TRACE(way);
    TestWorld w;
    GameObject& panel = w.Object("Panel");
    panel.AddComponent<Canvas>();
    panel.AddComponent<ButtonTarget>();
    GameObject& item = w.Object("Item", &panel.transform());
    item.AddComponent<ButtonTarget>();
    // The panel holds a Canvas and a ButtonTarget and the item a ButtonTarget, so a null result
    // here proves that neither kind passes for a Widget.
    EXPECT_EQ(panel.GetComponent<Widget>(), nullptr);
    EXPECT_EQ(panel.GetComponentInChildren<Widget>(), nullptr);
    w.Begin();
    Component* widget = attach(item);
    Image& second = item.AddComponent<Image>();
    EXPECT_EQ(item.GetComponent<Widget>(), widget);
    // The cast only supplies a Widget pointer to compare with; the lookup under test has already
    // run. The list must keep the order of attachment.
    EXPECT_EQ(item.GetComponents<Widget>(), (std::vector<Widget*>{dynamic_cast<Widget*>(widget), &second}));
    EXPECT_EQ(panel.GetComponentInChildren<Widget>(), widget);
    EXPECT_EQ(panel.GetComponent<Widget>(), nullptr);
    EXPECT_EQ(item.GetComponent<Canvas>(), nullptr);
    EXPECT_NE(item.GetComponentInParent<Canvas>(), nullptr);
  }
}

}  // namespace ek
