/*
 * Builds small scenes in a TestWorld, draws them through SoftwareFrame and judges the result by
 * reading single pixels back. A test places sprites or widgets, calls Render(), which begins the
 * scene if needed and draws it, and then compares chosen pixels with plain colour checks.
 * Positions are picked so that the expected pixel follows from the camera at (10, 5) and 64 pixels
 * per unit. The HUD tests add a canvas on first use and measure widgets in pixels from the
 * bottom-left corner instead. Both fixtures are instantiated twice, with resampling on and off,
 * and the expectations are the same for both.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Registry.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::sdl::Rgba;
using ek::sdl::SoftwareFrame;
using ek::test::TestWorld;

namespace {

// The frame and the engine are both pointed at this folder, so the pictures, the map and the font
// path used below are looked up in one place.
const std::string kData = std::string(EK_SOURCE_DIR) + "/tests/engine/render/data";
const Color kSky{0, 0, 0, 1};

// The colour checks leave room for small differences from scaling and rounding. IsWhite and IsSky
// are exact: a pixel of (1, 0, 0), such as a faint blended edge, is already not sky.
bool IsRed(Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool IsBlue(Rgba p) { return p.b > 200 && p.r < 60; }
bool IsGreen(Rgba p) { return p.g > 180 && p.r < 60 && p.b < 100; }
bool IsWhite(Rgba p) { return p.r == 255 && p.g == 255 && p.b == 255; }
bool IsSky(Rgba p) { return p.r == 0 && p.g == 0 && p.b == 0; }

// A black sky seen from (10, 5) at 64 pixels per unit: world (x, y) is at screen
// (640 + 64 (x - 10), 360 - 64 (y - 5)). Every case runs twice: with pictures resampled to
// their drawn size, and drawn by scaling the atlas (as a GPU renderer does).
class FrameFixture : public ::testing::TestWithParam<bool> {
 protected:
  // The drawing path is chosen before anything is rendered. The camera stands at z = -10 and the
  // sprites near z = 0, so a smaller z is nearer to it.
  FrameFixture() : frame(kData) {
    frame.SetResampling(GetParam());
    w.engine.dataDir = kData;
    auto& cam = w.Object("Camera", nullptr, {10, 5, -10}).AddComponent<Camera>();
    cam.backgroundColor = kSky;
  }
  // Each call makes a new object named after its picture, so several objects may share a name. The
  // returned reference lets a test change tint, order or material before Render().
  SpriteRenderer& Sprite(const std::string& frameName, Vec3 at, Vec3 euler = {}) {
    GameObject& g = w.Object(frameName, nullptr, at);
    g.transform().SetLocalEulerAngles(euler);
    auto& s = g.AddComponent<SpriteRenderer>();
    s.SetSprite(frameName);
    return s;
  }
  // Begins the scene once, so a test that needs it running earlier may call w.Begin() itself. A
  // failed ASSERT here leaves this helper but not the test that called it.
  void Render() {
    if (!w.scene->begun()) w.Begin();
    ASSERT_TRUE(frame.ok()) << frame.error();
    frame.Render(*w.scene);
  }
  // Members are destroyed in reverse order, so the frame goes before the world whose scene it
  // drew.
  TestWorld w;
  SoftwareFrame frame;
};

// The probes sit on the first and last covered pixels and one pixel further out, so a sprite
// shifted or resized by a single pixel fails.
TEST_P(FrameFixture, ASpriteAppearsWhereTheCameraSeesIt) {
  Sprite("red", {11, 4, 0});  // 1x1 unit, centred on screen (704, 424): pixels 672..735, 392..455
  Render();
  EXPECT_TRUE(IsRed(frame.Pixel(704, 424)));
  EXPECT_TRUE(IsRed(frame.Pixel(672, 392)));
  EXPECT_TRUE(IsRed(frame.Pixel(735, 455)));
  EXPECT_TRUE(IsSky(frame.Pixel(671, 424)));
  EXPECT_TRUE(IsSky(frame.Pixel(736, 424)));
  EXPECT_TRUE(IsSky(frame.Pixel(704, 391)));
  EXPECT_TRUE(IsSky(frame.Pixel(704, 456)));
  EXPECT_TRUE(IsSky(frame.Pixel(640, 360)));
}

// The screen is 1280 by 720 pixels, which at 64 a unit is 20 by 11.25 units; half of 11.25 around
// y = 5 gives the -0.625 and 10.625 below.
TEST_P(FrameFixture, SpritesCutByTheScreenEdgesDrawTheirVisibleParts) {
  // Centred on each edge of the screen (the view spans x 0..20, y -0.625..10.625).
  Sprite("red", {0, 5, 0});
  Sprite("red", {20, 5, 0});
  Sprite("red", {10, 10.625f, 0});
  Sprite("red", {10, -0.625f, 0});
  // Its centre falls at 640 + 64 * (-3 - 10) = -192, so it would cover -224 to -161 and must not
  // show up at the left edge.
  Sprite("red", {-3, 5, 0});  // wholly outside
  Render();
  EXPECT_TRUE(IsRed(frame.Pixel(0, 360)));
  // The sprite at x = 0 is centred on screen x 0 and covers -32 to 31, so 31 is its last column
  // and 33 is sky again. The one at x = 20 likewise starts at 1248.
  EXPECT_TRUE(IsRed(frame.Pixel(31, 360)));
  EXPECT_TRUE(IsRed(frame.Pixel(1279, 360)));
  EXPECT_TRUE(IsRed(frame.Pixel(1248, 360)));
  EXPECT_TRUE(IsRed(frame.Pixel(640, 0)));
  EXPECT_TRUE(IsRed(frame.Pixel(640, 719)));
  EXPECT_TRUE(IsSky(frame.Pixel(33, 360)));
}

TEST_P(FrameFixture, BlinkMaterialsDrawAWhiteSilhouette) {
  struct Case { const char* material; Color tint; bool white; };
  const Case cases[] = {{"Default", {1, 1, 1, 1}, false},
                        {"EnemyBlink", {1, 1, 1, 1}, true},
                        {"PlayerBlink", {1, 1, 1, 1}, true},
                        {"EnemyBlink", {0.2f, 0.2f, 1, 1}, true},  // a flash is white whatever the tint
                        {"Unknown", {1, 1, 1, 1}, false}};
  // The sprites stand one unit apart, which is their own width, so they touch without overlapping
  // and each centre shows one case.
  float x = 6;
  for (const Case& c : cases) {
    SpriteRenderer& s = Sprite("red", {x++, 5, 0});
    s.SetMaterial(c.material);
    s.SetColor(c.tint);
  }
  Render();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Case i was placed at x = 6 + i, which gives the columns 384, 448, 512, 576 and 640.
    const Rgba p = frame.Pixel(640 + 64 * (6 + i - 10), 360);
    EXPECT_EQ(IsWhite(p), cases[i].white);
    EXPECT_EQ(IsRed(p), !cases[i].white);
  }
  // The silhouette keeps the sprite's outline: around it the sky shows.
  EXPECT_TRUE(IsSky(frame.Pixel(640 + 64 * (7 - 10), 360 - 40)));
}

// A tint multiplies the sprite's colours, whether the sprite is drawn solid (a backdrop tinted
// for depth keeps a picture of its own colour) or fading, and two tints of one sprite stay apart.
TEST_P(FrameFixture, ATintMultipliesTheColoursSolidOrFading) {
  Sprite("red", {6, 5, 0});
  Sprite("red", {8, 5, 0}).SetColor({0.5f, 1, 1, 1});
  Sprite("red", {10, 5, 0}).SetColor({0.25f, 1, 1, 1});
  Sprite("red", {12, 5, 0}).SetColor({0.5f, 1, 1, 0.5f});
  Render();
  // Turns a world x into the pixel on the middle row, where all four sprites have their centres.
  const auto at = [&](float x) { return frame.Pixel(static_cast<int>(640 + 64 * (x - 10)), 360); };
  const Rgba own = at(6), half = at(8), quarter = at(10), faded = at(12);
  // The untinted sprite is the yardstick, so the picture's exact red need not be known. Were it
  // 240, the tints of 0.5 and 0.25 would give 120 and 60, within 2 for rounding.
  EXPECT_NEAR(half.r, own.r / 2, 2);
  EXPECT_NEAR(quarter.r, own.r / 4, 2);
  EXPECT_NEAR(half.g, own.g, 2);
  EXPECT_NEAR(quarter.b, own.b, 2);
  EXPECT_NEAR(faded.r, own.r / 4, 3);  // half the red, half over the black sky
  EXPECT_NEAR(faded.g, own.g / 2, 3);
}

TEST_P(FrameFixture, FacingMirrorsTheSprite) {
  // "arrow" is red on its left half and blue on its right: it points right.
  struct Case { const char* name; Vec3 euler; bool flipX; float scaleX; bool pointsLeft; };
  // A half turn about y, flipX and a negative x scale each mirror the picture once. Two mirrorings
  // cancel, which is why the turned and flipped arrow points right again.
  const Case cases[] = {
      {"right", {0, 0, 0}, false, 1, false},
      {"turnedHalfAboutY", {0, 180, 0}, false, 1, true},
      {"flipX", {0, 0, 0}, true, 1, true},
      {"turnedAndFlipped", {0, 180, 0}, true, 1, false},
      {"negativeScale", {0, 0, 0}, false, -1, true},
  };
  // The arrows go down one unit a case, from y = 8 to y = 4, so the screen rows below run from 168
  // for the first to 424 for the last.
  float y = 8;
  for (const Case& c : cases) {
    SpriteRenderer& s = Sprite("arrow", {10, y--, 0}, c.euler);
    s.SetFlipX(c.flipX);
    s.transform().SetLocalScale({c.scaleX, 1, 1});
  }
  Render();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].name);
    const int sy = 360 - 64 * (3 - i);
    // The probes lie 16 pixels either side of the centre, in the middle of each 32 pixel half and
    // well away from the seam between the colours.
    const Rgba left = frame.Pixel(640 - 16, sy), right = frame.Pixel(640 + 16, sy);
    EXPECT_EQ(IsBlue(left), cases[i].pointsLeft);
    EXPECT_EQ(IsRed(right), cases[i].pointsLeft);
    EXPECT_EQ(IsRed(left), !cases[i].pointsLeft);
  }
}

TEST_P(FrameFixture, APictureScaledUpShowsEachRowOfItsSourceInItsPlace) {
  // "stack": its upper two rows red, its lower two red on the left and blue on the right. At a
  // scale of 1.5 it is 96 pixels tall, centred on the screen: every source row fills 24 rows.
  SpriteRenderer& s = Sprite("stack", {10, 5, 0});
  s.transform().SetLocalScale({1.5f, 1.5f, 1});
  Render();
  // The picture fills rows 312 to 407; the loop leaves out the outermost row at each end. Source
  // rows start at 312, 336, 360 and 384, so on the right row 359 must still be red and row 360
  // already blue, with no blend between them.
  for (int y = 313; y < 407; ++y) {
    SCOPED_TRACE(y);
    const Rgba right = frame.Pixel(640 + 36, y);
    EXPECT_EQ(IsRed(right), y < 360);
    EXPECT_EQ(IsBlue(right), y >= 360);
    EXPECT_TRUE(IsRed(frame.Pixel(640 - 36, y)));
  }
  EXPECT_TRUE(IsSky(frame.Pixel(640, 311)));
  EXPECT_TRUE(IsSky(frame.Pixel(640, 409)));
}

TEST_P(FrameFixture, SortingOrderThenNearerZDrawsOnTop) {
  struct Case { const char* name; int orderRed, orderGreen; float zRed, zGreen; bool redOnTop; };
  const Case cases[] = {
      {"higherOrderWins", 5, 0, 0, 0, true},
      {"higherOrderWinsOverZ", 0, 1, -5, 5, false},
      {"sameOrderNearerZ", 0, 0, -1, 0, true},
      {"sameOrderLaterCreated", 0, 0, 0, 0, false},  // green is created after red
  };
  float x = 7;
  // Red is created before green in each pair, so red on top has to come from its order or its z.
  // In the second case red is nearer (-5 against 5) and still loses to green's higher order.
  for (const Case& c : cases) {
    Sprite("red", {x, 5, c.zRed}).SetSortingOrder(c.orderRed);
    Sprite("green", {x, 5, c.zGreen}).SetSortingOrder(c.orderGreen);
    ++x;
  }
  Render();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].name);
    const Rgba p = frame.Pixel(640 + 64 * (7 + i - 10), 360);
    EXPECT_EQ(IsRed(p), cases[i].redOnTop);
    EXPECT_EQ(IsGreen(p), !cases[i].redOnTop);
  }
}

TEST_P(FrameFixture, TileMapLayersDrawAtTheirTiles) {
  // The map's top-left corner is at (4, 8), so the tile in column c and row r has its centre at
  // (4.5 + c, 7.5 - r). Tile (9, 0) is thus at (13.5, 7.5), which is pixel (864, 200); the last
  // probe, at (8.5, 7.5), falls on column 4 of row 0, which is empty.
  auto& m = w.Object("Terrain", nullptr, {4, 8, 0}).AddComponent<TileMap>();
  m.map = "maps/test.tmj";
  Render();
  // Row 2 (world y 5..6) is green floor from x = 4; the top-left 2x2 is red; (9, 0) green deco.
  EXPECT_TRUE(IsGreen(frame.Pixel(640 + 64 * (10.5 - 10), 360 - 64 * (5.5 - 5))));
  EXPECT_TRUE(IsRed(frame.Pixel(640 + 64 * (4.5 - 10), 360 - 64 * (7.5 - 5))));
  EXPECT_TRUE(IsGreen(frame.Pixel(640 + 64 * (13.5 - 10), 360 - 64 * (7.5 - 5))));
  EXPECT_TRUE(IsSky(frame.Pixel(640 + 64 * (8.5 - 10), 360 - 64 * (7.5 - 5))));
}

TEST_P(FrameFixture, ParticlesDrawTintedDots) {
  GameObject& g = w.Object("Sparks", nullptr, {10, 5, 0});
  auto& p = g.AddComponent<ParticleSystem>();
  // Without speed the dots stay on the emitter, at the screen centre, and with equal start and end
  // colours their age does not change what is expected.
  p.speed = 0;
  p.size = 0.5f;
  p.startColor = p.endColor = {1, 1, 0, 1};
  // The scene has to be running before Play() is called here; Render() then finds it begun and
  // does not begin it again. No frame passes after Play(), so the dots must show at once.
  w.Begin();
  p.Play();
  Render();
  const Rgba c = frame.Pixel(640, 360);
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.g, 200);
  EXPECT_LT(c.b, 50);
}

class HudFixture : public FrameFixture {
 protected:
  // Makes the shared canvas on the first call and hangs the widget under it unless a parent is
  // given. The offset is the widget's lower left corner: {100, 100} with size {200, 40} covers x
  // 100 to 300 and, counted from the top of the 720 pixel screen, y 580 to 620.
  template <class T>
  T& Widget(const std::string& name, Vec2 offset, Vec2 size, Transform* parent = nullptr) {
    if (!canvas) {
      canvas = &w.Object("HUD");
      canvas->AddComponent<Canvas>();
    }
    GameObject& g = w.Object(name, parent ? parent : &canvas->transform());
    auto& widget = g.AddComponent<T>();
    widget.SetRect({{0, 0}, {0, 0}, offset, size});  // from the bottom-left corner
    return widget;
  }
  GameObject* canvas = nullptr;
};

TEST_P(HudFixture, AnImageFillCropsFromTheLeft) {
  auto& bar = Widget<Image>("Bar", {100, 100}, {200, 40});
  bar.SetSprite("red");
  Registry::SetField(bar, "filled", Value(true));
  bar.SetFillAmount(0.25f);
  Render();
  // Screen y of a rect 100..140 from the bottom is 580..620 from the top.
  EXPECT_TRUE(IsRed(frame.Pixel(120, 600)));
  // A quarter of the 200 pixel width is 50, so the bar ends at x = 150. The probes at 148 and 152
  // stand just either side of that cut.
  EXPECT_TRUE(IsRed(frame.Pixel(148, 600)));
  EXPECT_TRUE(IsSky(frame.Pixel(152, 600)));
  EXPECT_TRUE(IsSky(frame.Pixel(290, 600)));
}

TEST_P(HudFixture, WidgetsWhollyOffTheScreenMakeNothingAndThosePartlyOnItAreDrawn) {
  // A menu keeps its other pages slid off the screen: they must cost no picture and no text.
  struct Case { const char* name; bool text; Vec2 offset, size; bool drawn; };
  // The screen spans x 0 to 1280 and y 0 to 720. An image at 1300 starts past it, while one from
  // 1200 to 1400 crosses its edge. The near text ends at x = -10 and is still drawn; the far one
  // ends at -1260.
  const Case cases[] = {
      {"ImageRightOfTheScreen", false, {1300, 100}, {200, 40}, false},
      {"ImageAcrossTheRightEdge", false, {1200, 100}, {200, 40}, true},
      {"ImageBelowTheScreen", false, {100, -100}, {200, 40}, false},
      {"ImageAcrossTheTop", false, {100, 700}, {200, 40}, true},
      {"TextJustPastTheLeftEdge", true, {-150, 300}, {140, 40}, true},  // it may spill back in
      {"TextAPageAway", true, {-1400, 300}, {140, 40}, false},
  };
  std::vector<GameObject*> objects;
  for (const Case& c : cases) {
    if (c.text) Widget<Text>(c.name, c.offset, c.size).SetText("Far");
    else Widget<Image>(c.name, c.offset, c.size).SetSprite("red");
    // Looked up by name, so each case needs a name of its own.
    objects.push_back(&canvas->transform().Find(c.name)->gameObject());
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // One widget is active at a time; otherwise the commands of another would hide that this one
    // made none.
    for (std::size_t j = 0; j < objects.size(); ++j) objects[j]->SetActive(i == j);
    Render();
    EXPECT_EQ(!frame.lastList().commands.empty(), cases[i].drawn);
  }
}

TEST_P(HudFixture, ButtonsShowWhetherTheyCanBePressed) {
  auto& on = Widget<Button>("On", {100, 100}, {64, 64});
  auto& off = Widget<Button>("Off", {300, 100}, {64, 64});
  Registry::SetField(on, "sprite", Value("red"));
  Registry::SetField(off, "sprite", Value("red"));
  off.SetInteractable(false);
  Render();
  // These are the button centres: 100 + 32 = 132 across and 720 - 132 = 588 down, with the second
  // button 200 pixels further right.
  const Rgba a = frame.Pixel(132, 588), b = frame.Pixel(332, 588);
  EXPECT_TRUE(IsRed(a));
  EXPECT_LT(b.r, a.r - 60);  // greyed and see-through
}

TEST_P(HudFixture, TextsDrawLatinAndCyrillic) {
  for (const char* words : {"Coins 12", "Монеты 12"}) {
    SCOPED_TRACE(words);
    auto& text = Widget<Text>(words, {440, 300}, {400, 120});
    text.SetText(words);
    Render();
    // Counts bright samples on a grid of every second pixel over the text's rectangle. This proves
    // that glyphs were drawn for both alphabets, not that they have the right shapes.
    int lit = 0;
    for (int x = 440; x < 840; x += 2)
      for (int y = 300; y < 420; y += 2) lit += frame.Pixel(x, y).r > 200;
    EXPECT_GT(lit, 40);
    // Hidden so that the next words are not counted together with these.
    text.gameObject().SetActive(false);
  }
}

TEST_P(HudFixture, AMissingFontIsReportedAndTheRestIsDrawn) {
  frame.SetFontPath(kData + "/fonts/NoSuchFont.ttf");
  Widget<Text>("Label", {440, 300}, {400, 120}).SetText("Coins 12");
  Sprite("red", {10, 5, 0});
  testing::internal::CaptureStderr();
  Render();
  // A second drawing with the same missing font, to see that the report is not repeated each
  // frame.
  frame.Render(*w.scene);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("NoSuchFont.ttf"), std::string::npos) << said;
  // The inner search finds the first report and the outer one starts a character later, so npos
  // means that there was no second one.
  EXPECT_EQ(said.find("texts are not drawn", said.find("texts are not drawn") + 1), std::string::npos)
      << "reported once: " << said;
  EXPECT_TRUE(IsRed(frame.Pixel(640, 360)));
}

TEST_P(HudFixture, KeysPressTheButtonOfTheBoundName) {
  auto& attack = Widget<Button>("AttackButton", {100, 100}, {64, 64});
  auto& other = Widget<Button>("Other", {300, 100}, {64, 64});
  int attacks = 0, others = 0;
  attack.Clicked.Subscribe([&] { ++attacks; });
  other.Clicked.Subscribe([&] { ++others; });
  w.Begin();
  // The key finds its button by name, Key::Attack pressing "AttackButton", and the result tells
  // whether a button took the press. The refused press further down must leave the count at 1.
  EXPECT_TRUE(PressBoundButton(*w.scene, Key::Attack));
  EXPECT_FALSE(PressBoundButton(*w.scene, Key::Bow));  // no "BowButton" here
  attack.SetInteractable(false);
  EXPECT_FALSE(PressBoundButton(*w.scene, Key::Attack));
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(others, 0);
  EXPECT_TRUE(IsOnScreenControl(attack.gameObject()));
  EXPECT_FALSE(IsOnScreenControl(other.gameObject()));
}

TEST_P(HudFixture, OnScreenControlsFadeWhileAPadIsInUse) {
  auto& attack = Widget<Button>("AttackButton", {100, 100}, {64, 64});
  Registry::SetField(attack, "sprite", Value("red"));
  // At 0 nothing of the red button may remain on the black sky, and at 1 it is back in full. The
  // value is changed between two drawings of the same scene, so it has to be read anew for each.
  frame.builder().touchControlsAlpha = 0;
  Render();
  EXPECT_TRUE(IsSky(frame.Pixel(132, 588)));
  frame.builder().touchControlsAlpha = 1;
  frame.Render(*w.scene);
  EXPECT_TRUE(IsRed(frame.Pixel(132, 588)));
}

TEST_P(FrameFixture, SaveScreenshotWritesAPngOfTheRunningScene) {
  Sprite("red", {10, 5, 0});
  w.Begin();
  // A name of its own per case and process: CTest runs the cases side by side.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("ek_screenshot_test_" + std::to_string(::getpid()) + ".png"))
                               .string();
  // A file left by an earlier run with the same process number would otherwise pass for the one
  // written now.
  std::filesystem::remove(path);
  std::string error;
  ASSERT_TRUE(sdl::SaveScreenshot(w.engine, path, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);

  // An engine that was never given a scene must refuse with a reason instead of writing an empty
  // picture.
  Engine empty;
  EXPECT_FALSE(sdl::SaveScreenshot(empty, path, &error));
  EXPECT_NE(error.find("no scene"), std::string::npos);
  EXPECT_FALSE(sdl::SaveScreenshot(w.engine, "/nonexistent-folder/x.png", &error));
  EXPECT_FALSE(error.empty());
}

// Names the two runs, so a failure tells which drawing path broke, as in
// Paths/FrameFixture.FacingMirrorsTheSprite/Scaled.
INSTANTIATE_TEST_SUITE_P(Paths, FrameFixture, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Resampled" : "Scaled"; });
// HudFixture is a test suite of its own to GoogleTest and needs its own instantiation, although it
// derives from FrameFixture.
INSTANTIATE_TEST_SUITE_P(Paths, HudFixture, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Resampled" : "Scaled"; });

}  // namespace
