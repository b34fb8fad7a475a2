#pragma once
// AnimatorClock: keeps the playheads of a scene's sleeping animators. An animator whose coming
// frames can do nothing but show its clip's next pictures (no events, no tracks, no transition
// it could take without a change, but for one waiting for an exit time: it goes back into the
// pass in time for it) leaves the Update pass and sleeps here. At the start of every
// Update pass the clock adds the frame's time to each sleeper's playhead with the same float
// arithmetic the animator's own step uses, side by side in one list, and lets the animator step
// only in a frame in which its picture changes or its clip ends, so a level's thousands of
// looping coins and walkers cost a few additions a frame. Whatever could change what a step
// does (a parameter, Play, the speed, the clip set, the controller, the animator switched off,
// its picture written from outside) takes the animator out of the clock first (Animator::Wake).
//
// A sleeper is stepped at the start of the pass, as if it came first in it; when a change made
// later in the same pass wakes it before its own place, that step is taken back and taken again
// in its place, so the result is the one stepping in every Update gives, to the bit.
#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"

namespace ek {

class Animator;

class AnimatorClock : public SceneSystem {
 public:
  explicit AnimatorClock(Scene& scene) : _scene(scene) {}

  struct Sleeper {
    float time;    // the playhead, seconds into the clip
    float before;  // the playhead before this pass added its time
    float rate;    // seconds of clip per second of game time; 0 when frozen
    float wakeAt;  // the playhead from which the animator must step itself
    Animator* animator;
  };

  void BeforeUpdate() override;
  // Update passes begun, never 0: tells an animator whether the pass that stepped it runs still.
  std::uint32_t pass() const { return _pass; }
  std::size_t sleeping() const { return _sleepers.size(); }

  std::uint32_t Add(const Sleeper& sleeper);
  Sleeper Remove(std::uint32_t slot);
  const Sleeper& at(std::uint32_t slot) const { return _sleepers[slot]; }

 private:
  bool StepItself(Sleeper& s, float next, float dt);

  Scene& _scene;
  std::vector<Sleeper> _sleepers;
  std::vector<Animator*> _toPass;  // woken at the start of the pass, to step in their place
  std::uint32_t _pass = 1;
  std::uint64_t _seenDrawingChanges = 0;
};

}  // namespace ek
