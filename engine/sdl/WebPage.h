#pragma once
// The page around the browser build. The browser keeps the saved values' folder in its own
// storage (the page mounts it where SDL puts preferences); what the store writes there lands in
// memory first and is copied to that storage after the frame that wrote it. A hidden page gets
// no more frames, so the page itself asks for a flush then. On other platforms these do nothing.
#include "engine/services/FullScreen.h"

namespace ek {
class Engine;
}

namespace ek::sdl::web {

// The page may flush this engine's store when it is hidden, until Detach.
void Attach(Engine& engine);
void Detach();

// After each drawn frame: copies what it wrote into the saved values' folder to the browser's
// storage, and tells the page the frame's cost (the game's own code, in seconds); the first
// one marks the page's timeline ("ek-first-frame").
void AfterFrame(double frameCodeSeconds);
// Copies what was written to the browser's storage (when no frame follows: going away).
void Flush();

// The page's full screen; an empty switch where the browser has none (or off the web).
FullScreen::Switch PageFullScreen();

// The size the canvas is drawn at, in device pixels (1280x720 off the web).
struct CanvasSize {
  int w = 1280;
  int h = 720;
};
CanvasSize WantedCanvasSize();

// Whether the page covers the game (held upright, it asks to turn the phone).
bool Covered();

}  // namespace ek::sdl::web
