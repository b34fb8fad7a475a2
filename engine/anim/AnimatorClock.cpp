#include "engine/anim/AnimatorClock.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorPlayback.h"
#include "engine/services/Services.h"

namespace ek {

std::uint32_t AnimatorClock::Add(const Sleeper& sleeper) {
  _sleepers.push_back(sleeper);
  return static_cast<std::uint32_t>(_sleepers.size() - 1);
}

AnimatorClock::Sleeper AnimatorClock::Remove(std::uint32_t slot) {
  const Sleeper leaving = _sleepers[slot];
  if (slot + 1 != _sleepers.size()) {
    _sleepers[slot] = _sleepers.back();
    _sleepers[slot].animator->_sleepSlot = slot;
  }
  _sleepers.pop_back();
  return leaving;
}

void AnimatorClock::BeforeUpdate() {
  if (++_pass == 0) _pass = 1;
  if (_sleepers.empty()) return;
  // A picture an animator draws into was written from outside, or such an object was given a
  // component, since the last pass: each sleeper looks at its picture, as its step would.
  const std::uint64_t drawing = GameObject::animatedDrawingChanges();
  const bool redraw = drawing != _seenDrawingChanges;
  _seenDrawingChanges = drawing;
  const float dt = _scene.services().time.deltaTime;
  if (dt > 0) {
    for (Sleeper& s : _sleepers) {
      s.before = s.time;
      // The very operations of the animator's own step, so the same bits come out (on targets
      // that could fuse them, the build must not contract float expressions).
      const float remaining = dt * s.rate;
      const float next = s.time + remaining;
      if (next < s.wakeAt) s.time = next;
      else if (!StepItself(s, next, dt)) _toPass.push_back(s.animator);
    }
  } else {
    for (Sleeper& s : _sleepers) s.before = s.time;  // a step without time moves nothing
  }
  // An exit time may come in this step: the transition is taken in its place in the pass.
  for (Animator* a : _toPass) a->Wake();
  _toPass.clear();
  if (redraw)
    for (Sleeper& s : _sleepers) AnimatorDriver::ApplyPose(*s.animator);
}

// The picture changes or the clip ends in this frame: the animator's own step does it (no
// event can fire and no transition can be taken, or it would not sleep), and it sleeps on.
// False, untouched, when an exit time may come in this step: it steps in its place then.
bool AnimatorClock::StepItself(Sleeper& s, float next, float dt) {
  Animator& a = *s.animator;
  const AnimationClip* clip = a._playback.controller ? a._playback.clip : nullptr;
  if (clip && !(next < AnimatorDriver::PassNeededAt(a))) return false;
  if (clip && (!clip->loop || next < clip->length)) {
    // Only the picture changes: the step would add the time, find nothing to take and show it.
    a._clockStep = {_pass, a._passes};
    a._stateTime = next;
    AnimatorDriver::ApplyPose(a);
    s.time = next;
    s.wakeAt = std::min(AnimatorDriver::NextChangeAt(*clip, next), AnimatorDriver::PassNeededAt(a));
    return true;
  }
  a._stateTime = s.before;
  a._clockStep = {_pass, a._passes};
  AnimatorDriver::Step(a, dt);
  s.time = a._stateTime;
  float rate = 0;
  if (!AnimatorDriver::SleepSpan(a, rate, s.wakeAt)) s.wakeAt = -INFINITY;  // cannot happen; steps every frame then
  return true;
}

}  // namespace ek
