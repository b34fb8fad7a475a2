#pragma once
// Steps the runtime of an Animator with a loaded controller; engine/anim only.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace ek {

// Steps an animator's playback; see Animator.h for the order of a frame.
struct AnimatorDriver {
  // A long frame fires a looping clip's events for at most this many passes.
  static constexpr int kMaxPassesPerStep = 8;

  static void Enter(Animator& a, int state);
  static void Step(Animator& a, float dt);
  static bool TakeTransition(Animator& a);
  static bool HoldsAll(const Animator& a, const std::vector<Condition>& conditions);
  static float ConditionValue(const Animator& a, const Condition& c);
  static void ApplyPose(Animator& a);
  static void FindDrawTarget(Animator& a);
  static const AnimationClip& CurrentClip(const Animator& a);
  static float NormalizedTime(const Animator& a);
  // Whether the animator may sleep after its step: then the rate its playhead moves by (0 when
  // it does not) and the playhead from which it must step itself again (its picture changes or
  // its clip ends there).
  static bool SleepSpan(const Animator& a, float& rate, float& wakeAt);
  static float NextChangeAt(const AnimationClip& clip, float time);
  // The playhead from which a sleeper must step in its place in the pass: an exit time it
  // waits for may come (infinite when it waits for none).
  static float PassNeededAt(const Animator& a);
};

}  // namespace ek
