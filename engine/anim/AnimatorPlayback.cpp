#include "engine/anim/AnimatorPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace ek {

namespace {

// A child path below the animator's object, "Door/Wing"; "" is the object itself.
GameObject* ResolveTarget(GameObject& self, const std::string& path) {
  Transform* t = &self.transform();
  std::size_t start = 0;
  while (t && start <= path.size() && !path.empty()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    t = t->Find(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

// A parsed controller's conditions read the parameters by place; one made in code by name.
float AnimatorDriver::ConditionValue(const Animator& a, const Condition& c) {
  if (c.index >= 0 && a._values) return a._values[static_cast<std::size_t>(c.index)];
  switch (c.kind) {
    case ConditionKind::BoolTrue:
    case ConditionKind::BoolFalse: return a.GetBool(c.parameter) ? 1.0f : 0.0f;
    case ConditionKind::Trigger: return a.IsTriggerSet(c.parameter) ? 1.0f : 0.0f;
    case ConditionKind::FloatGreater:
    case ConditionKind::FloatLess: return a.GetFloat(c.parameter);
  }
  return 0;
}

bool AnimatorDriver::HoldsAll(const Animator& a, const std::vector<Condition>& conditions) {
  for (const Condition& c : conditions) {
    const float v = ConditionValue(a, c);
    switch (c.kind) {
      case ConditionKind::BoolTrue: if (v == 0) return false; break;
      case ConditionKind::BoolFalse: if (v != 0) return false; break;
      case ConditionKind::Trigger: if (v == 0) return false; break;
      case ConditionKind::FloatGreater: if (!(v > c.threshold)) return false; break;
      case ConditionKind::FloatLess: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

namespace {

// `hasWidget`: whether the target carries a widget at all (known to the caller), so a sprite's
// fade does not look through its components for one each frame.
void SetAlpha(GameObject& target, float alpha, bool hasWidget) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
    Color c = sprite->color();
    c.a = alpha;
    sprite->SetColor(c);
  }
  if (!hasWidget) return;
  for (Widget* w : target.GetComponents<Widget>()) {
    Color c = w->color();
    c.a = alpha;
    w->SetColor(c);
  }
}

}  // namespace

const AnimationClip& AnimatorDriver::CurrentClip(const Animator& a) {
  return *a._playback.clip;
}

float AnimatorDriver::NormalizedTime(const Animator& a) {
  const AnimationClip& clip = CurrentClip(a);
  return static_cast<float>(a._passes) + a.stateTime() / clip.length;
}

float AnimatorDriver::NextChangeAt(const AnimationClip& clip, float time) {
  float at = clip.loop ? clip.length : INFINITY;
  const int count = static_cast<int>(clip.frames.size());
  if (count < 2 || !(clip.fps > 0)) return at;
  const float scaled = std::max(0.0f, clip.loop ? time : std::min(time, clip.length)) * clip.fps;
  if (!(scaled < 1e9f)) return at;
  const int frame = static_cast<int>(scaled);
  if (clip.loop || frame < count - 1) at = std::min(at, clip.FrameStart(frame + 1));
  return at;
}

bool AnimatorDriver::SleepSpan(const Animator& a, float& rate, float& wakeAt) {
  const Animator::Playback& pb = a._playback;
  if (!pb.controller || pb.state < 0) {  // no controller: the playhead only counts
    if (!std::isfinite(a._speed)) return false;
    rate = a._speed > 0 ? a._speed : 0;
    wakeAt = INFINITY;
    return true;
  }
  const AnimationClip& clip = CurrentClip(a);
  if (!clip.events.empty() || !clip.tracks.empty()) return false;
  const float r = a._speed * pb.controller->states[static_cast<std::size_t>(pb.state)].speed;
  if (!std::isfinite(r)) return false;
  // Frozen, a step only looks at the picture; moving, its last transition check must have
  // come after every change, and can then take nothing until an exit time it waits for comes.
  if (r > 0 && !(pb.settledEntry == pb.entries && pb.settledParameterChanges == a._parameterChanges)) return false;
  const float passAt = r > 0 ? PassNeededAt(a) : INFINITY;
  if (!(passAt > a._stateTime)) return false;
  rate = r > 0 ? r : 0;
  wakeAt = std::min(NextChangeAt(clip, a._stateTime), passAt);
  return true;
}

float AnimatorDriver::PassNeededAt(const Animator& a) {
  const Animator::Playback& pb = a._playback;
  if (a._settled) return INFINITY;
  const AnimationClip& clip = CurrentClip(a);
  const float normalized = NormalizedTime(a);
  float exitTime = INFINITY;
  for (const Transition& t : pb.controller->transitions) {
    if (t.from != Transition::kAnyState && t.from != pb.state) continue;
    if (t.from == Transition::kAnyState && t.to == pb.state && !t.toSelf) continue;
    if (t.exitTime && normalized < *t.exitTime) exitTime = std::min(exitTime, *t.exitTime);
  }
  if (!std::isfinite(exitTime)) return INFINITY;
  // A little early: waking early costs a step in its place, waking late would miss the moment.
  const float playhead = (exitTime - static_cast<float>(a._passes)) * clip.length * 0.999f - 1e-4f;
  // A clip that loops counts its passes at its end: it steps in its place from there too.
  return clip.loop ? std::min(playhead, clip.length) : playhead;
}

void AnimatorDriver::Enter(Animator& a, int state) {
  Animator::Playback& pb = a._playback;
  pb.state = state;
  pb.clip = &pb.controller->ClipOf(state, a.clipSet());
  ++pb.entries;
  pb.shownFrame = Animator::Playback::kNothingShown;
  a._stateTime = 0;
  a._passes = 0;
}

namespace {

// Calls the event's operation on every enabled component of the object that has it; false
// when none has it. (A switched-off component, a dead enemy's attack, hears nothing.)
bool FireEvent(Animator& a, const ClipEvent& e) {
  std::vector<Component*> receivers;
  for (const auto& c : a.gameObject().components())
    if (c.get() != &a && !c->IsDestroyed() && c->enabled()) receivers.push_back(c.get());
  bool handled = false;
  for (Component* c : receivers) handled = Registry::Call(*c, e.call, e.arg) || handled;
  return handled;
}

}  // namespace

void AnimatorDriver::Step(Animator& a, float dt) {
  Animator::Playback& pb = a._playback;
  const float rate = a._speed * pb.controller->states[static_cast<std::size_t>(pb.state)].speed;
  if (!(rate > 0) || !(dt > 0)) return ApplyPose(a);  // frozen: no time, no events, no transitions

  const std::uint32_t entry = pb.entries;
  const AnimationClip& clip = CurrentClip(a);
  // An event, or an object a track switches on, may load another controller.
  std::shared_ptr<const AnimatorController> keepAlive;
  if (!clip.events.empty() || !clip.tracks.empty()) keepAlive = pb.controller;
  const float length = clip.length;
  // Fires the events in [from, to); `passEnd` also fires those at the very end of the clip.
  // Stops as soon as an event changes the state or switches this animator off.
  auto fire = [&](float from, float to, bool passEnd) {
    for (const ClipEvent& e : clip.events) {
      const bool inWindow = e.time >= from && (e.time < to || (passEnd && e.time >= length));
      if (!inWindow) continue;
      if (!FireEvent(a, e)) a.Warn("event \"" + e.call + "\": no enabled component here has that operation");
      if (pb.entries != entry || !a.isActiveAndEnabled()) return false;
    }
    return true;
  };
  float remaining = dt * rate;
  if (!clip.loop) {
    const float from = a._stateTime;
    const float to = from + remaining;
    if (!fire(from, to, false)) return;
    a._stateTime = to;
  } else {
    float t = a._stateTime < length ? a._stateTime : std::fmod(a._stateTime, length);
    int passes = 0;
    while (remaining > 0) {
      if (t + remaining < length) {
        if (!fire(t, t + remaining, false)) return;
        t += remaining;
        break;
      }
      if (!fire(t, length, true)) return;
      remaining -= length - t;
      t = 0;
      ++a._passes;
      // A very long frame does not replay a short loop's events without end.
      if (++passes >= kMaxPassesPerStep) remaining = std::fmod(remaining, length);
    }
    a._stateTime = t;
  }
  TakeTransition(a);
  ApplyPose(a);
}

bool AnimatorDriver::TakeTransition(Animator& a) {
  Animator::Playback& pb = a._playback;
  // Conditions read only the parameters: unchanged since a check that took nothing, and no
  // exit time still ahead, the answer is the same.
  if (a._settled && pb.settledEntry == pb.entries && pb.settledParameterChanges == a._parameterChanges) return false;
  const float normalized = NormalizedTime(a);
  bool exitTimeAhead = false;
  for (const Transition& t : pb.controller->transitions) {
    if (t.from != Transition::kAnyState && t.from != pb.state) continue;
    if (t.from == Transition::kAnyState && t.to == pb.state && !t.toSelf) continue;
    if (t.exitTime && normalized < *t.exitTime) {
      exitTimeAhead = true;
      continue;
    }
    if (!HoldsAll(a, t.conditions)) continue;
    // The transition uses up its triggers: each set trigger moves the machine once.
    for (const Condition& c : t.conditions)
      if (c.kind == ConditionKind::Trigger) {
        if (c.index >= 0 && a._values) a.SetValueAt(c.index, 0);
        else a.ResetTrigger(c.parameter);
      }
    Enter(a, t.to);
    a._settled = false;
    return true;
  }
  a._settled = !exitTimeAhead;
  pb.settledEntry = pb.entries;
  pb.settledParameterChanges = a._parameterChanges;
  return false;
}

void AnimatorDriver::FindDrawTarget(Animator& a) {
  Animator::Playback& pb = a._playback;
  GameObject& self = a.gameObject();
  self.MarkDrawnByAnimator();
  pb.drawnByVersion = self.componentsVersion();
  SpriteRenderer* sprite = self.GetComponent<SpriteRenderer>();
  Image* image = sprite ? nullptr : self.GetComponent<Image>();
  // Frames go straight into the name, so they do not count as a change made from outside.
  pb.picture = sprite ? &sprite->_sprite : image ? &image->_sprite : nullptr;
  if (sprite) sprite->_animated = true;
  if (image) image->_animated = true;
}

void AnimatorDriver::ApplyPose(Animator& a) {
  Animator::Playback& pb = a._playback;
  if (!pb.controller || pb.state < 0) return;
  const AnimationClip& clip = CurrentClip(a);
  const float t = clip.loop ? a._stateTime : std::min(a._stateTime, clip.length);
  const int index = clip.FrameIndexAt(t);
  if (clip.tracks.empty() && index == pb.shownFrame &&
      pb.shownChanges == GameObject::animatedDrawingChanges())
    return;  // the frame shown is still the right one
  GameObject& self = a.gameObject();

  if (index >= 0) {
    // A kept name, handed over as it is: no lookup, no copy, compared by address.
    const InternedName frame = clip.frames[static_cast<std::size_t>(index)];
    if (pb.drawnByVersion != self.componentsVersion()) FindDrawTarget(a);
    if (pb.picture && !(*pb.picture == frame)) *pb.picture = frame;
  }
  pb.shownFrame = index;
  pb.shownChanges = GameObject::animatedDrawingChanges();

  for (const PropertyTrack& track : clip.tracks) {
    GameObject* target = ResolveTarget(self, track.target);
    if (!target) {
      a.Warn("track target \"" + track.target + "\" is not a child");
      continue;
    }
    const Vec2 v = track.Sample(t);
    auto [restIt, fresh] = pb.Seldoms().rests.try_emplace(target->id());
    Animator::Playback::Rest& rest = restIt->second;
    if (fresh || rest.widgetOfVersion != target->componentsVersion()) {
      rest.widget = target->GetComponent<Widget>();
      rest.widgetOfVersion = target->componentsVersion();
    }
    Widget* widget = rest.widget;
    if (fresh) {
      rest.position = target->transform().localPosition();
      rest.scale = target->transform().localScale();
      if (widget) rest.rectOffset = widget->rect().offset;
    }
    switch (track.property) {
      case TrackProperty::Position:
        if (widget) {
          RectLayout r = widget->rect();
          r.offset = rest.rectOffset + v;
          widget->SetRect(r);
        } else {
          target->transform().SetLocalPosition({rest.position.x + v.x, rest.position.y + v.y, rest.position.z});
        }
        break;
      case TrackProperty::Scale:
        target->transform().SetLocalScale({rest.scale.x * v.x, rest.scale.y * v.y, rest.scale.z});
        break;
      case TrackProperty::Alpha:
        SetAlpha(*target, v.x, widget != nullptr);
        break;
      case TrackProperty::Active: {
        const bool on = v.x > 0.5f;
        if (target->activeSelf() != on) target->SetActive(on);
        break;
      }
    }
  }
}

}  // namespace ek
