/*
 * Feeds an engine random sticks, keys and button presses, drawn from one seeded generator. The
 * caller runs BeforeFrame, then the engine's frame, then AfterFrame, so that a tapped key is down
 * for that frame and up before the next. A count of frames spent outside the home scene carries
 * over between calls and decides when that scene is loaded again.
 */
#include "app/RandomInput.h"

#include <fstream>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyBinding.h"

namespace ek {

namespace {

// How often, per frame, each kind of input comes: the stick changes about twice a second,
// a key or a HUD button comes several times a second, a touch anywhere about once a second.
constexpr double kStickChange = 0.03;
constexpr double kKeyTap = 0.04;
constexpr double kBoundButton = 0.06;
constexpr double kTouch = 0.015;
// Counted in calls of BeforeFrame: 300 in a row outside the home scene.
constexpr long kFramesAway = 5 * 60;

}  // namespace

void RandomInput::BeforeFrame(Engine& engine) {
  ComeHome(engine);
  // The draws share one generator, so adding, removing or reordering one changes what a given seed
  // plays from there on.
  if (Chance(kStickChange)) HoldStick(engine);
  if (Chance(kKeyTap)) TapKey(engine);
  if (Chance(kBoundButton)) PressBoundButton(engine);
  if (Chance(kTouch)) TouchAnyButton(engine);
}

void RandomInput::ComeHome(Engine& engine) {
  if (engine.scenes().activeBuildIndex() == _homeScene) {
    _framesAway = 0;
  } else if (++_framesAway >= kFramesAway) {
    // Starting the count again gives the requested load another 300 frames before it is asked for
    // a second time.
    _framesAway = 0;
    engine.scenes().LoadSceneAsync(_homeScene);
  }
}

void RandomInput::AfterFrame(Engine& engine) {
  for (Key key : _tapped) engine.input.ReleaseKey(key);
  _tapped.clear();
}

// Mostly walking one way or the other, now and then climbing, dropping or standing still.
void RandomInput::HoldStick(Engine& engine) {
  // Repeated entries act as weights: {1, 0} is drawn two times in nine.
  static constexpr float kWays[][2] = {{1, 0}, {1, 0}, {-1, 0}, {0, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {0.4f, 0}};
  const auto& way = kWays[std::uniform_int_distribution<std::size_t>(0, std::size(kWays) - 1)(_random)];
  // Nothing here resets the axes, so the direction holds until the next draw changes it.
  engine.input.scriptedAxes = Vec2(way[0], way[1]);
}

void RandomInput::TapKey(Engine& engine) {
  static constexpr Key kKeys[] = {Key::Space, Key::Space, Key::Space, Key::Submit, Key::Escape};
  const Key key = kKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(_random)];
  engine.input.PressKey(key);
  _tapped.push_back(key);
}

void RandomInput::PressBoundButton(Engine& engine) {
  Scene* scene = engine.activeScene();
  if (!scene) return;
  static constexpr Key kKeys[] = {Key::Attack, Key::Attack, Key::Attack, Key::Bow,  Key::Spear,
                                  Key::RedElixir, Key::GreenElixir, Key::Pause};
  // The `ek::` is needed: inside the class the bare name finds this member, not the free function.
  ek::PressBoundButton(*scene, kKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(_random)]);
}

void RandomInput::TouchAnyButton(Engine& engine) {
  Scene* scene = engine.activeScene();
  if (!scene) return;
  std::vector<Button*> shown;
  for (Button* button : scene->FindObjectsOfType<Button>())
    if (button->isActiveAndEnabled() && button->interactable()) shown.push_back(button);
  // Must come before the draw, because size() - 1 on an empty list wraps round to a huge index.
  if (shown.empty()) return;
  shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(_random)]->Press();
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  // The number follows the six characters of the label; stol skips the blanks before it and stops
  // at the unit after it. If the file can't be opened, the loop ends at once and the result is 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace ek
