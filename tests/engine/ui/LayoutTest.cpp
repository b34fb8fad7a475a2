// Where widgets sit on the 1280x720 logical screen (y down), and what a touch hits.
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace ek {
namespace {

using test::TestWorld;

// All four parameters are Vec2, so a swapped anchor and pivot would still compile; keep them in
// the order anchor, pivot, offset, size.
RectLayout Rect(Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) { return {anchor, pivot, offset, size}; }

// The caller has to name W, as no argument lets the compiler deduce it; W can be any component
// that has SetRect.
template <class W>
W& AddWidget(TestWorld& w, const char* name, Transform* parent, RectLayout r) {
  auto& widget = w.Object(name, parent).AddComponent<W>();
  widget.SetRect(r);
  return widget;
}

struct RectCase {
  const char* name;
  RectLayout layout;
  // Screen pixels with y down: left, top, width, height, while the layout's offsets count y
  // upwards.
  ScreenRect expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RectCase; a failing case is then shown by name.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }


class LayoutOnScreen : public ::testing::TestWithParam<RectCase> {};

// BottomRight, worked through: the right edge is 1280 - 20 = 1260, so left is 1160; the bottom
// edge is 20 above the screen's bottom, at 700, so top is 600.
TEST_P(LayoutOnScreen, AnchorsPivotsAndOffsetsCountFromTheBottomLeft) {
  TestWorld w;
  GameObject& hud = w.Object("HUD");
  hud.AddComponent<Canvas>();
  auto& image = AddWidget<Image>(w, "Widget", &hud.transform(), GetParam().layout);
  EXPECT_EQ(WidgetRect(image), GetParam().expected);
}

// The lambda turns each case's name into part of the test's name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutOnScreen,
    ::testing::Values(
        RectCase{"Centre", Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}), {590, 310, 100, 100}},
        RectCase{"TopLeft", Rect({0, 1}, {0, 1}, {10, -10}, {200, 50}), {10, 10, 200, 50}},
        RectCase{"BottomRight", Rect({1, 0}, {1, 0}, {-20, 20}, {100, 100}), {1160, 600, 100, 100}},
        RectCase{"OffsetUpIsUp", Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 100}), {590, 210, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, ChildrenLayOutInsideTheirParentWidgetAndItsScale) {
  TestWorld w;
  GameObject& hud = w.Object("HUD");
  hud.AddComponent<Canvas>();
  auto& panel = AddWidget<Image>(w, "Panel", &hud.transform(), Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300}));
  GameObject& group = w.Object("Group", &panel.transform());  // no widget: skipped
  auto& button = AddWidget<Button>(w, "Ok", &group.transform(), Rect({0, 0}, {0, 0}, {10, 10}, {50, 50}));
  EXPECT_EQ(WidgetRect(panel), (ScreenRect{440, 210, 400, 300}));
  // The panel's bottom-left corner is (440, 510). Ten right and ten up put the button's bottom
  // edge at 500, and its height of 50 puts the top at 450.
  EXPECT_EQ(WidgetRect(button), (ScreenRect{450, 450, 50, 50}));

  panel.transform().SetLocalScale({2, 2, 1});  // a panel popping in scales what it holds
  // The panel grows about its central pivot: 800 x 600 around (640, 360). The button's offset
  // doubles along with its size, so it starts 20 from the panel's left edge and ends 20 above its
  // bottom at 660, which gives a top of 540.
  EXPECT_EQ(WidgetRect(panel), (ScreenRect{240, 60, 800, 600}));
  EXPECT_EQ(WidgetRect(button), (ScreenRect{260, 540, 100, 100}));
}

TEST(Layout, AWorldCanvasSitsAtItsTransformThroughTheView) {
  TestWorld w;
  GameObject& bar = w.Object("HealthBar", nullptr, {2, 1, 0});
  auto& canvas = bar.AddComponent<Canvas>();
  canvas.SetMode(CanvasMode::World);
  canvas.SetSize({128, 32});
  auto& fill = AddWidget<Image>(w, "Fill", &bar.transform(), Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 16}));

  // The centre lands at (640 + 2 * 64, 360 - 1 * 64) = (768, 296); half the canvas size off that
  // gives (704, 280).
  EXPECT_EQ(CanvasRect(canvas), (ScreenRect{704, 280, 128, 32}));  // 64 px per unit from the centre
  EXPECT_EQ(WidgetRect(fill), (ScreenRect{736, 288, 64, 16}));
  // A view centred on the canvas brings it to mid-screen, (640, 360).
  const ScreenView following{{2, 1}};
  EXPECT_EQ(WidgetRect(fill, following), (ScreenRect{608, 352, 64, 16}));
  // At 128 pixels per unit, twice the 64 used above, the fill's size doubles too, from 64 x 16 to
  // 128 x 32.
  const ScreenView zoomedIn{{2, 1}, 128};
  EXPECT_EQ(WidgetRect(fill, zoomedIn), (ScreenRect{576, 344, 128, 32}));
  // At 64 pixels per unit the point goes to (832, 616) on the screen and must come back unchanged,
  // with y flipped both ways.
  EXPECT_EQ(following.ScreenToWorld(following.WorldToScreen({5, -3, 0})), (Vec2{5, -3}));
}

TEST(Layout, HitTestCountsTheTouchPaddingAndOnlyLiveWidgets) {
  TestWorld w;
  GameObject& hud = w.Object("HUD");
  hud.AddComponent<Canvas>();
  // The picture spans 1160 to 1260 across and 600 to 700 down, so with the padding of 16 set below
  // touches count from x = 1144.
  auto& jump = AddWidget<Button>(w, "Jump", &hud.transform(), Rect({1, 0}, {1, 0}, {-20, 20}, {100, 100}));
  jump.SetTouchPadding(16);
  auto& label = AddWidget<Text>(w, "Label", &hud.transform(), Rect({1, 0}, {1, 0}, {-20, 20}, {100, 100}));
  w.Begin();
  EXPECT_TRUE(HitTest(jump, {1150, 650}));   // 10 px left of the picture
  EXPECT_FALSE(HitTest(jump, {1140, 650}));  // 20 px: outside the padding
  EXPECT_TRUE(HitTest(label, {1170, 650}));
  EXPECT_FALSE(HitTest(label, {1150, 650}));  // no padding for a text
  // Both ways of going dead are tried at a point inside both pictures: here the object is made
  // inactive, below the component is disabled.
  jump.gameObject().SetActive(false);
  EXPECT_FALSE(HitTest(jump, {1200, 650}));
  label.SetEnabled(false);
  EXPECT_FALSE(HitTest(label, {1200, 650}));
}

// The menu is made before the HUD and the world bar last, so creation order alone cannot give the
// expected list. Rects are left at their defaults because only the order is compared.
TEST(Layout, DrawOrderPutsWorldUiFirstThenCanvasesBySortingOrder) {
  TestWorld w;
  GameObject& menu = w.Object("Menu");
  menu.AddComponent<Canvas>().SetSortingOrder(5);
  auto& menuBack = AddWidget<Image>(w, "Back", &menu.transform(), {});
  auto& menuTitle = AddWidget<Text>(w, "Title", &menuBack.transform(), {});
  GameObject& hud = w.Object("HUD");
  hud.AddComponent<Canvas>();
  auto& hudButton = AddWidget<Button>(w, "Jump", &hud.transform(), {});
  GameObject& popup = w.Object("Popup", &hud.transform());  // a canvas inside a canvas: its own turn
  popup.AddComponent<Canvas>().SetSortingOrder(9);
  auto& popupImage = AddWidget<Image>(w, "Frame", &popup.transform(), {});
  GameObject& enemyBar = w.Object("EnemyBar");
  enemyBar.AddComponent<Canvas>().SetMode(CanvasMode::World);
  auto& barFill = AddWidget<Image>(w, "Fill", &enemyBar.transform(), {});
  GameObject& hidden = w.Object("Hidden", &hud.transform());
  AddWidget<Image>(w, "Gone", &hidden.transform(), {});
  hidden.SetActive(false);
  w.Begin();

  // The popup hangs under the HUD yet comes after the menu, since its own order 9 beats the menu's
  // 5. Within a canvas a parent precedes its child, and the image under the inactive object is
  // left out.
  const std::vector<Widget*> expected{&barFill, &hudButton, &menuBack, &menuTitle, &popupImage};
  EXPECT_EQ(WidgetsInDrawOrder(*w.scene), expected);
}

// The draw order starts from the canvases that are on, as each tells when it is turned on or off;
// among canvases of one sorting order the scene's order holds, whatever order they came back in.
TEST(Layout, CanvasesTurnedOffAndOnDrawInSceneOrderAndGoneOnesNotAtAll) {
  TestWorld w;
  std::vector<GameObject*> screens;
  std::vector<Widget*> pictures;
  for (const char* name : {"A", "B", "C"}) {
    screens.push_back(&w.Object(name));
    screens.back()->AddComponent<Canvas>();
    pictures.push_back(&AddWidget<Image>(w, "Picture", &screens.back()->transform(), {}));
  }
  w.Begin();
  Widget *a = pictures[0], *b = pictures[1], *c = pictures[2];
  Canvas& canvasA = *screens[0]->GetComponent<Canvas>();
  struct Case {
    const char* change;
    std::function<void()> make;
    std::vector<Widget*> expected;
  };
  // Declared before the table because a lambda in it captures this by reference; it stays null
  // until the last row runs.
  Widget* late = nullptr;
  // The rows build on each other in one scene, so their order matters: each expected list assumes
  // the changes above it. No row after the one that destroys the third object may list c.
  const Case cases[] = {
      {"all on", [] {}, {a, b, c}},
      {"the first canvas off", [&] { canvasA.SetEnabled(false); }, {b, c}},
      {"the first canvas back on, last", [&] { canvasA.SetEnabled(true); }, {a, b, c}},
      {"the second object inactive", [&] { screens[1]->SetActive(false); }, {a, c}},
      {"the second object active again", [&] { screens[1]->SetActive(true); }, {a, b, c}},
      {"the third destroyed", [&] { w.scene->Destroy(*screens[2]); }, {a, b}},
      {"a canvas made in play",
       [&] {
         GameObject& d = w.Object("D");
         // The picture is added before its object has a canvas, so it must be picked up once the
         // canvas arrives.
         late = &AddWidget<Image>(w, "Picture", &d.transform(), {});
         d.AddComponent<Canvas>();
       },
       {}},
  };
  for (const Case& k : cases) {
    k.make();
    w.Frame();
    std::vector<Widget*> expected = k.expected;
    // The last row cannot name its new picture in the table, which is filled while late is still
    // null, so its empty list is replaced here.
    if (late) expected = {a, b, late};
    EXPECT_EQ(WidgetsInDrawOrder(*w.scene), expected) << k.change;
  }
}

}  // namespace
}  // namespace ek
