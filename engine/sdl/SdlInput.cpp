/*
 * Turns SDL's keyboard, mouse, touch and pad events into the engine's keys, movement axes and
 * pointer fingers. Handle takes one event at a time: keys go to the engine at once, while held
 * directions and the stick are only remembered here. Update then folds that memory into
 * deviceAxes, so the window loop handles a frame's events first, calls Update next and runs the
 * engine's frame last. The same state decides whether the on-screen touch controls fade out for a
 * pad or come back.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerRouter.h"

namespace ek::sdl {

namespace {
// Measured on the stick's length for movement, but on a single axis when deciding that the pad is
// in use.
constexpr float kStickDeadZone = 0.2f;
constexpr float kFadeSpeed = 3;  // alpha per second
enum Phase { kDown, kMove, kUp };
}  // namespace

// SDL must still be running here: Session drops the loop, and this object with it, before its
// Libraries member shuts SDL down.
SdlInput::~SdlInput() {
  for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
}

// A press also goes to the active scene's bound button; a release only lets the key go. Without a
// scene the key state still changes.
void SdlInput::PressAction(Key key, bool down) {
  Input& input = _engine.input;
  if (!down) {
    input.ReleaseKey(key);
    return;
  }
  input.PressKey(key);
  if (Scene* scene = _engine.activeScene()) PressBoundButton(*scene, key);
}

void SdlInput::OnKey(int keycode, bool down) {
  // Keeps the direction for Update's axes besides passing the key on, as the axes are rebuilt from
  // these flags every frame.
  auto hold = [&](bool& held, Key key) {
    held = down;
    down ? _engine.input.PressKey(key) : _engine.input.ReleaseKey(key);
  };
  switch (keycode) {
    case SDLK_LEFT: case SDLK_a: hold(_left, Key::Left); break;
    case SDLK_RIGHT: case SDLK_d: hold(_right, Key::Right); break;
    case SDLK_UP: case SDLK_w:
      hold(_up, Key::Up);
      PressAction(Key::Interact, down);  // up at a door goes in, as E does
      break;
    case SDLK_e: PressAction(Key::Interact, down); break;
    case SDLK_DOWN: case SDLK_s: hold(_down, Key::Down); break;
    case SDLK_SPACE: down ? _engine.input.PressKey(Key::Space) : _engine.input.ReleaseKey(Key::Space); break;
    case SDLK_j: PressAction(Key::Attack, down); break;
    case SDLK_k: PressAction(Key::Bow, down); break;
    case SDLK_l: PressAction(Key::Spear, down); break;
    case SDLK_1: case SDLK_KP_1: PressAction(Key::RedElixir, down); break;
    case SDLK_2: case SDLK_KP_2: PressAction(Key::GreenElixir, down); break;
    // Presses two keys: Escape directly, and Pause through PressAction so that a button bound to
    // it is reached too.
    case SDLK_ESCAPE:
      down ? _engine.input.PressKey(Key::Escape) : _engine.input.ReleaseKey(Key::Escape);
      PressAction(Key::Pause, down);
      break;
    case SDLK_p: PressAction(Key::Pause, down); break;
    case SDLK_RETURN: case SDLK_KP_ENTER:
      down ? _engine.input.PressKey(Key::Submit) : _engine.input.ReleaseKey(Key::Submit);
      break;
    default: break;
  }
}

// The D-pad's directions reach the game only through the axes: unlike the arrow keys, they press
// no direction key.
void SdlInput::OnPadButton(int button, bool down) {
  _padInUse = true;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: down ? _engine.input.PressKey(Key::Space) : _engine.input.ReleaseKey(Key::Space); break;
    case SDL_CONTROLLER_BUTTON_X: PressAction(Key::Attack, down); break;
    case SDL_CONTROLLER_BUTTON_Y: PressAction(Key::Bow, down); break;
    case SDL_CONTROLLER_BUTTON_B: PressAction(Key::Spear, down); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: PressAction(Key::RedElixir, down); break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: PressAction(Key::GreenElixir, down); break;
    case SDL_CONTROLLER_BUTTON_START: PressAction(Key::Pause, down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: _padLeft = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: _padRight = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      _padUp = down;
      PressAction(Key::Interact, down);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: _padDown = down; break;
    default: break;
  }
}

// The mouse comes through here as well, under the id kMouseFinger, so a click also brings the
// touch controls back.
void SdlInput::Finger(std::int64_t id, Vec2 logical, int phase) {
  _padInUse = false;  // a hand on the glass wants its controls back
  Scene* scene = _engine.activeScene();
  if (!scene) return;
  PointerRouter& router = PointerRouter::Of(*scene);
  if (phase == kDown) router.FingerDown(id, logical);
  else if (phase == kMove) router.FingerMove(id, logical);
  else router.FingerUp(id, logical);
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) OnKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    // The renderer has already mapped mouse coordinates into the logical screen, and finger
    // coordinates into fractions of it.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Finger(kMouseFinger, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
               e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp);
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held; mere hovering would otherwise end the
      // pad's turn.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        Finger(kMouseFinger, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, kMove);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(static_cast<std::int64_t>(e.tfinger.fingerId), {e.tfinger.x * kLogicalWidth, e.tfinger.y * kLogicalHeight},
             e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERMOTION ? kMove : kUp);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removal event it is an instance id, hence the
      // different lookup below.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) _pads.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = _pads.begin(); it != _pads.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          _pads.erase(it);
          break;
        }
      // No further axis event will come to centre the stick, so its last tilt is cleared here.
      if (_pads.empty()) _padInUse = false, _stick = {};
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnPadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp trims it.
      const float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _stick.x = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _stick.y = -v;  // the pad counts y down
      else break;
      // Slight drift of a resting stick must not hide the touch controls.
      if (std::fabs(v) > kStickDeadZone) _padInUse = true;
      break;
    }
    default: break;
  }
}

void SdlInput::Update(float realSeconds) {
  // Opposite directions held together cancel to 0.
  auto axis = [](bool neg, bool pos) { return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f); };
  Vec2 axes{axis(_left || _padLeft, _right || _padRight), axis(_down || _padDown, _up || _padUp)};
  // Past the dead zone the stick replaces the keys and D-pad instead of adding to them.
  if (_stick.Length() > kStickDeadZone) {
    // The stick's travel past its dead zone, rescaled to 0..1.
    const float len = std::min(1.0f, _stick.Length());
    // A stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, so movement starts from 0 at the zone's
    // edge. A corner at (1, 1) is cut to length 1, about (0.71, 0.71).
    axes = _stick * (((len - kStickDeadZone) / (1 - kStickDeadZone)) / _stick.Length());
  }
  _engine.input.deviceAxes = axes;
  const float target = _padInUse ? 0.0f : 1.0f;
  const float step = kFadeSpeed * std::max(0.0f, realSeconds);
  // Stops exactly at the target: from 0.9 towards 1 with a step of 0.3 it ends at 1. A full fade
  // takes a third of a second.
  _touchAlpha = _touchAlpha < target ? std::min(target, _touchAlpha + step) : std::max(target, _touchAlpha - step);
}

// Called when the game is suspended, since releases that happen while it is away may never arrive.
// Pads stay open, and fingers still down are cancelled rather than lifted.
void SdlInput::ReleaseAll() {
  _left = _right = _up = _down = false;
  _padLeft = _padRight = _padUp = _padDown = false;
  _stick = {};
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) _engine.input.ReleaseKey(static_cast<Key>(k));
  if (Scene* scene = _engine.activeScene()) PointerRouter::Of(*scene).CancelAll();
}

}  // namespace ek::sdl
