#pragma once
// The page around the browser build. The browser keeps the saved values' folder in its own
// storage (the page mounts it where SDL puts preferences); what the store writes there lands in
// memory first and is copied to that storage after the frame that wrote it. A hidden page gets
// no more frames, so the page itself asks for a flush then. On other platforms these do nothing.
namespace ek {
class Engine;
}

namespace ek::sdl::web {

// The page may flush this engine's store when it is hidden, until Detach.
void Attach(Engine& engine);
void Detach();

// Copies what this frame wrote into the saved values' folder to the browser's storage.
void AfterFrame();

}  // namespace ek::sdl::web
