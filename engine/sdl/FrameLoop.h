#pragma once
// How the game's frames are driven. One step per frame, the same on every platform: the
// desktop calls it in a loop on its own thread; a browser must get control back after every
// frame, so there the step is handed to the page's animation frames and the browser calls it.
namespace ek::sdl {

// What one step asks of the driver next.
enum class FrameResult {
  Next,  // a frame ran; the next follows
  Idle,  // the game is in the background: no frame ran, none is wanted until an event comes
  Quit,  // the game is over
};

class FrameStep {
 public:
  virtual ~FrameStep() = default;
  virtual FrameResult Step() = 0;
  // Blocks until the next event and handles it (the desktop, while the game is idle).
  virtual void WaitForEvent() = 0;
  // Runs once, after the last step.
  virtual void Finish() = 0;
};

// Calls back once per frame until stopped: the browser's animation frames, or a test's.
class FrameScheduler {
 public:
  using Tick = void (*)(void* arg);
  virtual ~FrameScheduler() = default;
  // Starts calling `tick(arg)` once per frame: a browser returns at once and calls it from
  // then on; a test may call every tick before it returns.
  virtual void Start(Tick tick, void* arg) = 0;
  // No further ticks after the current one.
  virtual void Stop() = 0;
};

// Steps on this thread until a step says Quit, waiting for events while idle; then Finish.
// Returns true: the game is over.
bool RunBlocking(FrameStep& step);

// Hands `step` to `scheduler`: one step per tick; on Quit the scheduler stops and Finish runs.
// True when that happened before the scheduler returned; false when the ticks go on (a
// browser's): `step` must then stay alive.
bool RunHandedBack(FrameStep& step, FrameScheduler& scheduler);

// The platform's own driver: the browser's animation frames in a web build (returns false
// there, with the game running), RunBlocking elsewhere.
bool RunFrames(FrameStep& step);

}  // namespace ek::sdl
