#include "app/SessionRecorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "app/ScenarioScript.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyBinding.h"
#include "game/player/Player.h"

namespace ek {

namespace {

// Floats written so that reading them back gives the very same value.
std::string Exact(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.9g", static_cast<double>(v));
  return s;
}

std::string Quoted(const std::string& s) {
  const bool plain = !s.empty() && s.find_first_of(" \t\"#\\") == std::string::npos;
  if (plain) return s;
  std::string q = "\"";
  for (char c : s) q += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return q + "\"";
}

bool IsBound(Key key) {
  const auto bindings = KeyBindings();
  return std::any_of(bindings.begin(), bindings.end(), [key](const KeyBinding& b) { return b.key == key; });
}

}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, int scene) : _engine(engine), _scene(scene) {
  Write("# A session recorded by `emberknight play --record`; play it back with");
  Write("#   emberknight run --scene " + std::to_string(scene) + " --script THIS_FILE");
  std::string prefs;
  for (const auto& [key, value] : engine.prefs().All()) prefs += " " + Quoted(key) + " " + std::to_string(value);
  if (!prefs.empty()) Write("set prefs" + prefs);
  Write("load " + std::to_string(scene));
  _engine.buttonPressed = [this](const std::string& buttonPath) { OnPress(buttonPath); };
  // The window losing focus pauses a level: played back, the same frame must see it.
  _focusToken = _engine.input.FocusLost.Subscribe([this] { _presses.push_back("focuslost"); });
}

SessionRecorder::~SessionRecorder() {
  _engine.buttonPressed = nullptr;
  _engine.input.FocusLost.Unsubscribe(_focusToken);
}

void SessionRecorder::Write(std::string line) { _lines.push_back(std::move(line)); }

void SessionRecorder::OnPress(const std::string& buttonPath) {
  // Presses inside a frame come from the game's own code (a menu's focus, a dialog): played
  // back, the same frame makes them again.
  if (!_inFrame) _presses.push_back("press " + Quoted("@" + buttonPath));
}

Vec2 SessionRecorder::Stick() const {
  if (const Scene* scene = _engine.activeScene())
    for (const Joystick* j : scene->FindObjectsOfType<Joystick>())
      if (j->touched()) return j->axes();
  return _engine.input.deviceAxes;
}

void SessionRecorder::BeforeFrame() {
  // The session loads its scene again, as its playback does after `run` has loaded it: the
  // two then start alike, their clocks and physics steps in step.
  if (!_loaded) _engine.scenes().LoadSceneAsync(_scene);
  _loaded = true;
  std::vector<std::string> lines;
  const Vec2 stick = Stick();
  if (!_stick || !(*_stick == stick)) lines.push_back("axis " + Exact(stick.x) + " " + Exact(stick.y));
  _stick = stick;
  // A key bound to a HUD button is written as that button's press alone: `key` presses it
  // too, and the two lines would press it twice.
  for (const auto& [name, key] : ScenarioScript::KeyNames())
    if (_engine.input.GetKeyDown(key) && !IsBound(key)) lines.push_back("key " + name);
  for (std::string& p : _presses) lines.push_back(std::move(p));
  _presses.clear();
  if (!lines.empty()) {
    if (_idle > 0) Write("frames " + std::to_string(_idle));
    _idle = 0;
    for (std::string& l : lines) Write(std::move(l));
  }
  ++_idle;  // this frame
  _inFrame = true;
}

void SessionRecorder::AfterFrame() { _inFrame = false; }

std::string SessionRecorder::Script() const {
  std::string text;
  for (const std::string& l : _lines) text += l + "\n";
  if (_idle > 0) text += "frames " + std::to_string(_idle) + "\n";
  text += "# where the session ended\n";
  text += "expect scene " + std::to_string(_engine.scenes().activeBuildIndex()) + "\n";
  if (const Scene* scene = _engine.activeScene())
    if (const Player* knight = scene->FindObjectOfType<Player>()) {
      const Vec3 p = knight->transform().position();
      text += "expect pos " + Quoted("@" + knight->gameObject().name()) + " " + Exact(p.x) + " " + Exact(p.y) + " 0.01\n";
    }
  return text;
}

bool SessionRecorder::Save(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Script();
  out.close();
  if (!out) {
    if (error) *error = "cannot write the recording to " + path;
    return false;
  }
  return true;
}

}  // namespace ek
