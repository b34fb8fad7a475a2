#pragma once
// SdlInput: SDL's events into the engine.
//   keyboard: arrows / WASD hold the stick (Input::deviceAxes); Space is the jump key; Enter
//     submits (a menu presses its focused button, a dialog steps on); J, K,
//     L, 1, 2 and Escape / P press the HUD buttons KeyBinding names;
//   touch and mouse: fingers to the scene's PointerRouter in logical pixels (the mouse is
//     finger -1);
//   game pad: the left stick or the d-pad hold the stick; A jumps; X strikes, Y shoots the
//     bow, B thrusts the spear, the shoulders drink the red and green elixirs, Start pauses.
// While a pad is in use the on-screen controls fade out; a touch brings them back.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/services/Input.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace ek {
class Engine;
}

namespace ek::sdl {

class SdlInput {
 public:
  explicit SdlInput(Engine& engine) : _engine(engine) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event);
  // Once per frame, before the engine's: the held stick and the controls' fade.
  void Update(float realSeconds);
  // The window lost focus: every finger and key lets go.
  void ReleaseAll();

  bool padInUse() const { return _padInUse; }
  float touchControlsAlpha() const { return _touchAlpha; }

 private:
  void OnKey(int keycode, bool down);
  void OnPadButton(int button, bool down);
  void PressAction(Key key, bool down);
  void Finger(std::int64_t id, Vec2 logical, int phase);

  Engine& _engine;
  bool _left = false, _right = false, _up = false, _down = false;      // keys
  bool _padLeft = false, _padRight = false, _padUp = false, _padDown = false;  // d-pad
  Vec2 _stick{};  // the pad's left stick after its dead zone
  bool _padInUse = false;
  float _touchAlpha = 1;
  std::vector<SDL_GameController*> _pads;
};

}  // namespace ek::sdl
