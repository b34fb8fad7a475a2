#pragma once
// The runtime of an Animator with a loaded controller; engine/anim only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace ek {

class Image;
class SpriteRenderer;

struct Animator::Playback {
  std::shared_ptr<const AnimatorController> controller;
  int state = -1;
  std::uint64_t entries = 0;  // counts state entries, so a step notices an event that changed state

  // The last transition check found nothing to take, and only a change of state or of a
  // parameter can make one take: no exit time it waited for was still ahead.
  bool settled = false;
  std::uint64_t settledEntry = 0, settledParameterChanges = 0;

  // Where a track's target rests, taken the first time a track moves it: position tracks
  // offset from it, scale tracks multiply it.
  struct Rest {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    Vec2 rectOffset;
  };
  std::map<std::uint64_t, Rest> rests;  // by object id

  // Where frames go: the object's sprite renderer, else its image; looked up again only when
  // the object's components have changed since.
  std::uint32_t drawnByVersion = ~0u;
  SpriteRenderer* sprite = nullptr;
  Image* image = nullptr;
  std::set<std::string, std::less<>> warned;
};

// Steps an animator's playback; see Animator.h for the order of a frame.
struct AnimatorDriver {
  // A long frame fires a looping clip's events for at most this many passes.
  static constexpr int kMaxPassesPerStep = 8;

  static void Enter(Animator& a, int state);
  static void Step(Animator& a, float dt);
  static bool TakeTransition(Animator& a);
  static void ApplyPose(Animator& a);
  static const AnimationClip& CurrentClip(const Animator& a);
  static float NormalizedTime(const Animator& a);
};

}  // namespace ek
