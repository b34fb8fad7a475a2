#include "engine/sdl/FrameLoop.h"

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ek::sdl {

namespace {

struct HandedBack {
  FrameStep& step;
  FrameScheduler& scheduler;
  bool done = false;
  bool outlivesStart = false;  // the ticks came on after Start returned: the last one frees it
};

void TickOnce(void* arg) {
  auto* run = static_cast<HandedBack*>(arg);
  if (run->done) return;
  if (run->step.Step() != FrameResult::Quit) return;  // idle: the next tick looks again
  run->done = true;
  run->scheduler.Stop();
  run->step.Finish();
  if (run->outlivesStart) delete run;
}

#ifdef __EMSCRIPTEN__
// The browser's animation frames (requestAnimationFrame); the page's own frame rate.
class BrowserFrames : public FrameScheduler {
 public:
  // Returns at once (no simulated endless loop: that would leave C++ frames half unwound).
  void Start(Tick tick, void* arg) override { emscripten_set_main_loop_arg(tick, arg, 0, 0); }
  void Stop() override { emscripten_cancel_main_loop(); }
};
#endif

}  // namespace

bool RunBlocking(FrameStep& step) {
  for (FrameResult r = step.Step(); r != FrameResult::Quit; r = step.Step())
    if (r == FrameResult::Idle) step.WaitForEvent();
  step.Finish();
  return true;
}

bool RunHandedBack(FrameStep& step, FrameScheduler& scheduler) {
  // Lives as long as the ticks may come: a browser's come after Start has returned.
  auto run = std::make_unique<HandedBack>(HandedBack{step, scheduler});
  scheduler.Start(&TickOnce, run.get());
  if (run->done) return true;
  run->outlivesStart = true;
  (void)run.release();
  return false;
}

bool RunFrames(FrameStep& step) {
#ifdef __EMSCRIPTEN__
  static BrowserFrames frames;
  return RunHandedBack(step, frames);
#else
  return RunBlocking(step);
#endif
}

}  // namespace ek::sdl
