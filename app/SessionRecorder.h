#pragma once
// SessionRecorder: `play --record FILE` writes the session's input, frame by frame, as a
// scenario script that `run --scene N --script FILE` plays back to the same end: a bug report
// that is a file. The script holds
//   - the saved values the session started from (`set prefs ...`) and a fresh load of the
//     scene with them (`load N`: the session itself loads its scene again in its first
//     frame, so that both begin alike, game clock and physics steps included);
//   - per frame: the stick when it moved (`axis X Y`, the keys' or pad's stick, or the
//     on-screen joystick while a finger holds it), the keys that went down (`key NAME`) and
//     the buttons that fingers, the mouse or key bindings pressed (`press @Path`), the
//     window losing focus (`focuslost`: a level pauses itself), with `frames N` between;
//   - at the end, where the session ended (`expect scene N`, `expect pos @Knight X Y TOL`).
// The window plays fixed frames of 1/60 s meanwhile, as a headless run does.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace ek {

class Engine;

class SessionRecorder {
 public:
  // Begins with the store as it is now; `scene` is the build index the session starts at.
  SessionRecorder(Engine& engine, int scene);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Around every frame of the session.
  void BeforeFrame();
  void AfterFrame();

  // The whole script, its end included, as it stands now.
  std::string Script() const;
  // Writes Script() to `path`; false with `error` set.
  bool Save(const std::string& path, std::string* error) const;

 private:
  void OnPress(const std::string& buttonPath);
  void Write(std::string line);
  Vec2 Stick() const;

  Engine& _engine;
  int _scene;
  bool _loaded = false;
  std::vector<std::string> _lines;
  std::vector<std::string> _presses;  // pressed (or focus lost) since the last frame, as script lines
  long _idle = 0;                     // frames since the last line, not yet written
  std::optional<Vec2> _stick;
  bool _inFrame = false;
  Event<>::Token _focusToken{};
};

}  // namespace ek
