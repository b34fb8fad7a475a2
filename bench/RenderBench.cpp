// Cost of drawing one 1280x720 frame through SDL's software renderer (the slowest backend
// the game has: screenshots and machines without a GPU): the scene is turned into a draw
// list and drawn. The scene: a parallax backdrop of two layers, 2,000 sprites of the game's
// own art, 200 particles and a full HUD (bars, counters, texts, joystick, six buttons).
//   BM_RenderFrame/spread  the sprites spread over a level five screens wide, as a level is
//   BM_RenderFrame/onScreen every sprite inside the screen at once (the worst case)
// Release build, from the build folder:  SDL_VIDEODRIVER=dummy ./ek_bench --benchmark_filter=Render
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace ek {
namespace {

const std::string kData = std::string(EK_DEFAULT_DATA_DIR);

// What a level is made of, roughly in the proportions a level has them.
const std::vector<const char*> kFrames = {
    "tile_grass_mid", "tile_dirt", "tile_dirt", "tile_stone", "tile_plank", "coin_0", "coin_3", "crate",
    "tile_ladder", "elixir_red", "star_0", "sign", "knight_idle_0", "goblin_walk_1", "bat_fly_0", "tile_bridge"};

template <class T>
T& Widget(test::TestWorld& w, Transform& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
  auto& widget = w.Object(name, &parent).AddComponent<T>();
  widget.SetRect({anchor, anchor, offset, size});
  return widget;
}

void BuildHud(test::TestWorld& w) {
  GameObject& hud = w.Object("HUD");
  hud.AddComponent<Canvas>();
  Transform& root = hud.transform();
  auto& bar = Widget<Image>(w, root, "HealthBar", {0, 1}, {24, -24}, {272, 48});
  bar.SetSprite("ui_healthbar_frame");
  auto& fill = Widget<Image>(w, bar.transform(), "Fill", {0, 1}, {48, -12}, {216, 24});
  fill.SetSprite("ui_healthbar_fill");
  fill.SetFillAmount(0.75f);
  Widget<Text>(w, root, "HealthText", {0, 1}, {308, -28}, {200, 40}).SetText(" 75 / 100");
  Widget<Image>(w, root, "CoinIcon", {1, 1}, {-200, -40}, {40, 40}).SetSprite("ui_icon_coin");
  Widget<Text>(w, root, "CoinsText", {1, 1}, {-150, -36}, {90, 48}).SetText("12");
  Widget<Text>(w, root, "ArrowsText", {0, 1}, {84, -96}, {100, 48}).SetText("5/20");
  Widget<Joystick>(w, root, "Joystick", {0, 0}, {36, 36}, {256, 256});
  const char* buttons[][2] = {{"AttackButton", "ui_btn_attack"}, {"JumpButton", "ui_btn_jump"},
                              {"BowButton", "ui_btn_bow"},       {"PauseButton", "ui_btn_pause"},
                              {"RedElixirButton", "ui_btn_elixir_red"}, {"GreenElixirButton", "ui_btn_elixir_green"}};
  float y = 40;
  for (auto& [name, sprite] : buttons) {
    auto& b = Widget<Button>(w, root, name, {1, 0}, {-40, y}, {112, 112});
    Registry::SetField(b, "sprite", Value(std::string(sprite)));
    y += 110;
  }
}

void BuildScene(test::TestWorld& w, float levelWidth) {
  w.engine.dataDir = kData;
  w.Object("Camera", nullptr, {0, 0, -10}).AddComponent<Camera>();
  int order = -100;
  for (const char* backdrop : {"background_far", "background_near"}) {
    auto& s = w.Object(backdrop, nullptr, {0, 0, 20}).AddComponent<SpriteRenderer>();
    s.SetSprite(backdrop);
    s.SetSortingOrder(order++);
  }
  for (int i = 0; i < 2000; ++i) {
    // A fixed scatter: the same frame every run.
    const float x = -levelWidth * 0.5f + levelWidth * static_cast<float>((i * 7919) % 2000) / 2000.0f;
    const float y = -5 + 10 * static_cast<float>((i * 104729) % 997) / 997.0f;
    GameObject& g = w.Object("Sprite", nullptr, {x, y, 0});
    if (i % 2) g.transform().SetLocalEulerAngles({0, 180, 0});
    auto& s = g.AddComponent<SpriteRenderer>();
    s.SetSprite(kFrames[static_cast<std::size_t>(i) % kFrames.size()]);
    s.SetSortingOrder(i % 5);
    if (i % 50 == 0) s.SetMaterial("EnemyBlink");
  }
  for (int i = 0; i < 4; ++i) {
    auto& p = w.Object("Sparks", nullptr, {-6.0f + 4 * i, 0, 0}).AddComponent<ParticleSystem>();
    p.burst = 50;
    p.lifetime = 100;  // they stay for the whole benchmark
    p.sprite = i % 2 ? "particle" : "";
  }
  BuildHud(w);
  w.Begin();
  for (ParticleSystem* p : w.scene->FindObjectsOfType<ParticleSystem>()) p->Play();
  w.Frame();
}

void BM_RenderFrame(benchmark::State& state, float levelWidth) {
  test::TestWorld w;
  BuildScene(w, levelWidth);
  sdl::SoftwareFrame frame(kData);
  if (!frame.ok()) {
    state.SkipWithError(frame.error().c_str());
    return;
  }
  frame.Render(*w.scene);  // textures and texts are made on the first frame
  for (auto _ : state) {
    frame.Render(*w.scene);
    benchmark::DoNotOptimize(frame.Pixel(640, 360));
  }
  state.counters["commands"] = static_cast<double>(frame.lastList().commands.size());
}

BENCHMARK_CAPTURE(BM_RenderFrame, spread, 100.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, onScreen, 19.0f)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
