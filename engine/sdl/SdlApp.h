#pragma once
// The SDL side of the game: the window and its loop, and headless screenshots. app/ calls
// these; nothing else in the engine knows that SDL exists.
#include <string>

namespace ek {
class DebugOverlay;
class Engine;
}

namespace ek::sdl {

class FrameScheduler;

// What the designer's tools (`play --dev`, `play --record`) add to the window's frames.
class WindowTools {
 public:
  virtual ~WindowTools() = default;
  // Before every frame the engine runs, with the frame's input in place.
  virtual void BeforeFrame() {}
  // After it, before it is drawn.
  virtual void AfterFrame() {}
  // True once after the sprite sheets changed on disk: the window then reads them again.
  virtual bool TakeSpritesChanged() { return false; }
};

// How RunWindowed drives its frames; the defaults are the platform's own.
struct WindowDriver {
  FrameScheduler* scheduler = nullptr;  // hands every frame to it; null: the platform's driver
  double (*clock)() = nullptr;          // seconds, for frame times; null: SDL's counter
  WindowTools* tools = nullptr;         // called around every frame when set
  bool overlayKey = false;              // F1 shows and hides the debug overlay
  // Every frame is exactly 1/60 s of game time, as in headless runs, and frames are paced to
  // the clock: a recorded session then plays back the same.
  bool fixedFrames = false;
};

// Where the preference store lives for this user: SDL_GetPrefPath("", "Emberknight") +
// "prefs.db", e.g. ~/.local/share/Emberknight/prefs.db ("prefs.db" in the working folder when
// SDL cannot tell).
std::string DefaultPrefsPath();

// Opens the window, loads the scene with build index `startScene` and runs the game until the
// window closes (or SIGTERM). Returns the exit code: 0 after a clean quit, 1 when the scene is
// refused or the window cannot open. In a browser it returns as soon as the page's frames run
// the game (GameRunsOn() then says so): `engine` must then stay alive for the page's life.
int RunWindowed(ek::Engine& engine, int startScene, const WindowDriver& driver = {});

// True once RunWindowed has returned with the game still running (in a browser).
bool GameRunsOn();

// Ends the window loop after the current frame, as closing the window does (a menu's quit
// button). Does nothing when no window runs.
void RequestQuit();

// Draws the engine's current frame through SDL's software renderer into a 1280x720 PNG. Needs
// no window or display (works with SDL_VIDEODRIVER=dummy). False with `error` set on failure.
// With `overlay`, the debug overlay is drawn over the frame.
bool SaveScreenshot(ek::Engine& engine, const std::string& pngPath, std::string* error,
                    const ek::DebugOverlay* overlay = nullptr);

}  // namespace ek::sdl
