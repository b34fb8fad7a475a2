#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerRouter.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A screen of buttons: a 2 x 2 grid in the middle, a back button below it, and a panel that
// can be slid over the grid's right column.
class FocusScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &w.Object("Canvas");
    canvas->AddComponent<Canvas>();
    topLeft = &AddButton("TopLeft", {-150, 100});
    topRight = &AddButton("TopRight", {150, 100});
    bottomLeft = &AddButton("BottomLeft", {-150, -20});
    bottomRight = &AddButton("BottomRight", {150, -20});
    back = &AddButton("BackButton", {0, -200});
    GameObject& cover = w.Object("Cover", &canvas->transform());
    Image& panel = cover.AddComponent<Image>();
    RectLayout r;
    r.offset = {150, 40};
    r.size = {320, 400};
    panel.SetRect(r);
    // Starts hidden so that the right column is reachable until a test shows it. As centred
    // rectangles it spans x -10 to 310 and y -160 to 240, which takes in both right buttons, while
    // the left ones end at x -50.
    cover.SetActive(false);
    GameObject& ringObject = w.Object("Ring", &canvas->transform());
    ring = &ringObject.AddComponent<Image>();
    // The ring is larger than the focused button and lies over it, so as a raycast target it could
    // count as covering that button, as Cover does.
    ring->SetRaycastTarget(false);
    nav = &canvas->AddComponent<FocusNavigator>();
    std::string error;
    // A failed assertion here ends SetUp, and the test body is then not run.
    ASSERT_TRUE(Registry::SetField(*nav, "_ring", Value(static_cast<Component*>(ring)), &error)) << error;
    // Each handler captures its own button pointer by value, so the log keeps the names in the
    // order of the clicks.
    for (Button* b : {topLeft, topRight, bottomLeft, bottomRight, back})
      b->Clicked.Subscribe([this, b] { pressed.push_back(b->gameObject().name()); });
  }

  Button& AddButton(const char* name, Vec2 offset) {
    Button& b = w.Object(name, &canvas->transform()).AddComponent<Button>();
    RectLayout r;
    r.offset = offset;
    r.size = {200, 80};
    b.SetRect(r);
    return b;
  }

  // The second frame, with the stick centred, ends the push. Without it two pushes the same way
  // would look like one held stick, which moves the focus only once.
  void Push(Vec2 stick) {
    w.engine.input.scriptedAxes = stick;
    w.Frame();
    w.engine.input.scriptedAxes = Vec2{0, 0};
    w.Frame();
  }

  // A question over the screen: a frame with No and Yes of its own, shut until the test opens it.
  GameObject& AddQuestion() {
    GameObject& question = w.Object("Question", &canvas->transform());
    Image& frame = question.AddComponent<Image>();
    RectLayout r;
    r.offset = {0, 230};
    r.size = {600, 160};
    frame.SetRect(r);
    auto answer = [&](const char* name, float x) {
      Button& b = w.Object(name, &question.transform()).AddComponent<Button>();
      RectLayout br;
      br.offset = {x, 0};
      br.size = {160, 60};
      b.SetRect(br);
      b.Clicked.Subscribe([this, name] { pressed.push_back(name); });
    };
    answer("No", -120);
    answer("Yes", 120);
    question.SetActive(false);
    return question;
  }

  std::string Focused() const { return nav->focused() ? nav->focused()->gameObject().name() : "none"; }

  // The world holds the objects that the raw pointers below refer to; they are filled in by SetUp.
  TestWorld w;
  GameObject* canvas = nullptr;
  Button *topLeft = nullptr, *topRight = nullptr, *bottomLeft = nullptr, *bottomRight = nullptr, *back = nullptr;
  Image* ring = nullptr;
  FocusNavigator* nav = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(FocusScreen, StartsOnTheFirstButtonInReadingOrderWithTheRingAroundIt) {
  w.Begin();
  w.Frame();
  EXPECT_EQ(Focused(), "TopLeft");
  const ScreenRect button = WidgetRect(*topLeft), around = WidgetRect(*ring);
  EXPECT_NEAR(around.center().x, button.center().x, 0.01f);
  EXPECT_NEAR(around.center().y, button.center().y, 0.01f);
  EXPECT_GT(around.w, button.w);
}

TEST_F(FocusScreen, EachPushMovesOneStepToTheNearestButtonThatWay) {
  w.Begin();
  w.Frame();
  // The second push right finds nothing further and stays put. From the back button both lower
  // buttons are equally far, and the left one is expected. In the last step 0.8 across outweighs
  // 0.7 up, so the focus goes right.
  struct Step { Vec2 stick; const char* to; };
  const Step steps[] = {{{1, 0}, "TopRight"},  {{1, 0}, "TopRight"},      {{0, -1}, "BottomRight"},
                        {{-1, 0}, "BottomLeft"}, {{0, -1}, "BackButton"}, {{0, 1}, "BottomLeft"},
                        {{0, 1}, "TopLeft"},   {{0.8f, 0.7f}, "TopRight"}};
  for (const Step& s : steps) {
    Push(s.stick);
    EXPECT_EQ(Focused(), s.to) << "after pushing (" << s.stick.x << ", " << s.stick.y << ")";
  }
  // Held, the stick moves the focus once.
  w.engine.input.scriptedAxes = Vec2{0, -1};
  // The focus was on TopRight; a repeated step during these ten frames would have carried it past
  // BottomRight to the back button.
  w.Frames(10);
  EXPECT_EQ(Focused(), "BottomRight");
}

TEST_F(FocusScreen, SpaceOrEnterPressesTheFocusedButtonAndEscapeTheBackButton) {
  w.Begin();
  w.Frame();
  Push({0, -1});
  w.engine.input.PressKey(Key::Space);
  w.Frame();
  w.engine.input.PressKey(Key::Submit);
  w.Frame();
  // Escape reaches the back button while the focus is still on BottomLeft.
  w.engine.input.PressKey(Key::Escape);
  w.Frame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"BottomLeft", "BottomLeft", "BackButton"}));
}

TEST_F(FocusScreen, ButtonsThePlayerCannotTouchAreSkipped) {
  topRight->SetInteractable(false);
  w.Begin();
  w.Frame();
  Push({1, 0});
  EXPECT_EQ(Focused(), "BottomRight");  // past the closed one, to the open one that way
  canvas->transform().Find("Cover")->gameObject().SetActive(true);  // covers the right column
  w.Frame();
  std::vector<std::string> names;
  for (Button* b : nav->Focusable()) names.push_back(b->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"TopLeft", "BottomLeft", "BackButton"}));

  // Off the screen (a panel slid away) counts as not there.
  RectLayout away = back->rect();
  away.offset = {0, 900};
  back->SetRect(away);
  w.Frame();
  // TopLeft and BottomLeft remain: 900 up from the centre is far beyond the half height of 360.
  EXPECT_EQ(nav->Focusable().size(), 2u);
}

TEST_F(FocusScreen, LimitedToPanelsTheKeysLeaveEverythingElseAlone) {
  GameObject& panel = w.Object("Panel", &canvas->transform());
  Button& inside = panel.AddComponent<Button>();
  inside.Clicked.Subscribe([this] { pressed.push_back("Inside"); });
  // The list holds one object, so the five grid buttons are out of reach although they are active.
  ValueList within{Value(&panel)};
  std::string error;
  ASSERT_TRUE(Registry::SetField(*nav, "_within", Value(within), &error)) << error;
  panel.SetActive(false);  // closed: nothing to focus, Space is the game's again
  w.Begin();
  w.Frame();
  EXPECT_EQ(Focused(), "none");
  EXPECT_FALSE(ring->gameObject().activeSelf());
  w.engine.input.PressKey(Key::Space);
  w.Frame();
  // Lets the press further down count as a new one.
  w.engine.input.ReleaseKey(Key::Space);
  EXPECT_TRUE(pressed.empty());

  panel.SetActive(true);
  w.Frame();
  EXPECT_EQ(Focused(), "Panel");
  w.engine.input.PressKey(Key::Space);
  w.Frame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Inside"}));
}

// An arrow key tapped and let go between two frames moves the focus all the same, once.
TEST_F(FocusScreen, AnArrowTappedBetweenTwoFramesMovesTheFocusOnce) {
  w.Begin();
  w.Frame();
  w.engine.input.PressKey(Key::Right);
  w.engine.input.ReleaseKey(Key::Right);
  w.Frame();
  EXPECT_EQ(Focused(), "TopRight");
  w.engine.input.PressKey(Key::Down);  // and held: the held arrow and its press are one push
  w.engine.input.deviceAxes = Vec2{0, -1};
  w.Frames(3);
  EXPECT_EQ(Focused(), "BottomRight");
}

// A row of "<", a caption and ">" with a wide Back button below, nearer to "<" than ">" is:
// Right goes along the row, Down to Back, Left comes back along the row.
TEST_F(FocusScreen, AButtonInLineComesBeforeANearerOneOffToTheSide) {
  for (Button* b : {topLeft, topRight, bottomLeft, bottomRight, back}) b->gameObject().SetActive(false);
  Button& prev = AddButton("Prev", {-180, -80});
  Button& next = AddButton("Next", {340, -80});
  Button& backBelow = AddButton("BackButton", {0, -240});
  for (Button* b : {&prev, &next, &backBelow}) {
    RectLayout r = b->rect();
    r.size = b == &backBelow ? Vec2{260, 72} : Vec2{72, 72};
    b->SetRect(r);
  }
  w.Begin();
  w.Frame();
  ASSERT_EQ(Focused(), "Prev");
  struct Step { Vec2 stick; const char* to; };
  for (const Step& s : {Step{{1, 0}, "Next"}, Step{{-1, 0}, "Prev"}, Step{{0, -1}, "BackButton"},
                        Step{{0, 1}, "Prev"}}) {
    Push(s.stick);
    EXPECT_EQ(Focused(), s.to) << "after pushing (" << s.stick.x << ", " << s.stick.y << ")";
  }
}

// The press that ends a level (a jump into the finish) goes down in the frame the win panel
// opens: it presses none of its buttons, the next press does.
TEST_F(FocusScreen, APressMadeBeforeTheButtonsWereThereChoosesNothing) {
  for (Button* b : {topLeft, topRight, bottomLeft, bottomRight}) b->gameObject().SetActive(false);
  back->gameObject().SetActive(false);
  w.Begin();
  w.Frame();
  for (Key key : {Key::Space, Key::Submit, Key::Escape}) w.engine.input.PressKey(key);
  back->gameObject().SetActive(true);
  w.Frame();
  EXPECT_TRUE(pressed.empty());
  for (Key key : {Key::Space, Key::Submit, Key::Escape}) w.engine.input.ReleaseKey(key);
  w.engine.input.PressKey(Key::Submit);
  w.Frame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"BackButton"}));
}

// A screen that closes (a shop) has a Close button where others have Back: Escape presses it.
TEST_F(FocusScreen, EscapePressesTheCloseButtonOfAScreenThatCloses) {
  back->gameObject().SetName("CloseButton");
  w.Begin();
  w.Frame();
  w.engine.input.PressKey(Key::Escape);
  w.Frame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"CloseButton"}));
  EXPECT_EQ(Focused(), "TopLeft") << "Escape moves no focus";
}

TEST_F(FocusScreen, AFocusThatGoesAwayFallsBackToTheFirstButton) {
  w.Begin();
  w.Frame();
  Push({0, -1});
  Push({0, -1});
  ASSERT_EQ(Focused(), "BackButton");
  back->gameObject().SetActive(false);
  w.Frame();
  // The first button in reading order is expected, not BottomLeft, which is nearer to the lost
  // one.
  EXPECT_EQ(Focused(), "TopLeft");
}

// The focus knows the screen's buttons as they come and go, without looking the scene over.
TEST_F(FocusScreen, ButtonsThatComeAndGoAreFocusableExactlyWhileTheyAreThere) {
  w.Begin();
  w.Frame();
  Button* late = nullptr;
  struct Case {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a button turned off", [&] { topRight->SetEnabled(false); }, {"TopLeft", "BottomLeft", "BottomRight", "BackButton"}},
      {"turned on again", [&] { topRight->SetEnabled(true); },
       {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "BackButton"}},
      {"one destroyed", [&] { w.scene->Destroy(bottomRight->gameObject()); }, {"TopLeft", "TopRight", "BottomLeft", "BackButton"}},
      {"one made in play", [&] { late = &AddButton("Late", {0, 250}); },
       {"Late", "TopLeft", "TopRight", "BottomLeft", "BackButton"}},
      {"the canvas turned off", [&] { canvas->GetComponent<Canvas>()->SetEnabled(false); }, {}},
      {"and on again", [&] { canvas->GetComponent<Canvas>()->SetEnabled(true); },
       {"Late", "TopLeft", "TopRight", "BottomLeft", "BackButton"}},
  };
  for (const Case& k : cases) {
    k.make();
    w.Frame();
    std::vector<std::string> names;
    for (Button* b : nav->Focusable()) names.push_back(b->gameObject().name());
    EXPECT_EQ(names, k.expected) << k.change;
  }
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(Focused(), "Late");  // the first in reading order, until the player moves the focus
}

// A question opened from the grid's corner: a small panel in front, clear of the button that
// opened it. It takes the focus to No, keeps every key on its own two buttons, and gives the
// focus back to the opener when it closes.
TEST_F(FocusScreen, APanelThatAsksTakesKeepsAndGivesBackTheFocus) {
  GameObject& question = AddQuestion();
  w.Begin();
  w.Frame();
  Push({0, -1});
  Push({1, 0});
  ASSERT_EQ(Focused(), "BottomRight");

  question.SetActive(true);
  w.Frame();
  EXPECT_EQ(Focused(), "No") << "the question starts on the answer that keeps everything";
  struct Step { Vec2 stick; const char* to; };
  for (const Step& s : {Step{{0, -1}, "No"}, Step{{0, 1}, "No"}, Step{{-1, 0}, "No"}, Step{{1, 0}, "Yes"},
                        Step{{0, -1}, "Yes"}, Step{{1, 0}, "Yes"}, Step{{-1, 0}, "No"}}) {
    Push(s.stick);
    EXPECT_EQ(Focused(), s.to) << "after pushing (" << s.stick.x << ", " << s.stick.y << ")";
  }
  std::vector<std::string> names;
  for (Button* b : nav->Focusable()) names.push_back(b->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"No", "Yes"}));
  w.engine.input.PressKey(Key::Escape);
  w.Frame();
  EXPECT_TRUE(pressed.empty()) << "Escape reaches no Back button under the question";
  w.engine.input.ReleaseKey(Key::Escape);

  question.SetActive(false);
  w.Frame();
  EXPECT_EQ(Focused(), "BottomRight") << "back on the button that opened the question";
}

// Touches are held to the question as the keys are: a tap beside its frame presses nothing
// behind it, its own answers work, and once it closes the screen's buttons answer again.
TEST_F(FocusScreen, APanelThatAsksCoversTheButtonsBehindItForTouchesToo) {
  GameObject& question = AddQuestion();
  w.Begin();
  PointerRouter& router = PointerRouter::Of(*w.scene);
  auto tap = [&](const char* name) {
    const Vec2 at = WidgetRect(*w.scene->FindByPath(std::string("Canvas/") + name)->GetComponent<Widget>()).center();
    router.FingerDown(1, at);
    router.FingerUp(1, at);
    w.Frame();
  };
  question.SetActive(true);
  w.Frame();
  ASSERT_EQ(nav->AskingPanel(), &question);
  tap("TopLeft");      // just below its frame
  tap("BottomRight");  // well clear of it
  EXPECT_TRUE(pressed.empty()) << "a tap beside the question pressed " << pressed.front();
  tap("Question/Yes");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Yes"}));

  question.SetActive(false);
  w.Frame();
  EXPECT_EQ(nav->AskingPanel(), nullptr);
  tap("BottomRight");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Yes", "BottomRight"}));
}

}  // namespace
