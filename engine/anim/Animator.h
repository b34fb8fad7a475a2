#pragma once
// Animator: the animation state machine of an object. Game code sets boolean parameters and
// triggers by name, starts a state by name, changes the playback speed or swaps the clip set
// (the same states, other clips). Controllers and clips are data files (data/animations/,
// format in data/animations/README.md), loaded through a shared cache.
//
// Each frame (Update), unless the speed is 0: the playhead advances by frame time x speed x
// the state's speed; clip events whose time it passes call their operation on this object's
// components (once per pass, also when a long frame jumps past them, again on every loop);
// then the first transition whose conditions hold is taken (triggers it uses are consumed);
// then the sprite renderer shows the current frame and property tracks are applied.
// Speed 0 freezes all of it: time, events, transitions. An animator with nothing to do but show
// its clip's next pictures sleeps out of the Update pass until then (see AnimatorClock.h); the
// frames it shows, its time and its state are the same as if it had stepped every frame. A controller file that is missing or
// broken is reported once in the log (file, state, field) and the animator then does nothing.
// Without any controller, Play and the parameters still record their values.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

struct AnimationClip;
struct AnimatorController;
struct ControllerFile;
enum class ParamType;
class InternedName;
class Widget;

class Animator : public Component {
  EK_COMPONENT(Animator)
 public:
  static void Bind(ClassBuilder<Animator>& b);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);    // stays set until a transition consumes it
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Starts the state at once, from its first frame.
  void Play(std::string_view state);
  const std::string& state() const;
  float stateTime() const;  // seconds into the current state's clip
  // Passes of the current clip played so far, plus the fraction of this one (1 = first end).
  float normalizedTime() const;
  bool HasState(std::string_view state) const;  // in the loaded controller

  float speed() const { return _speed; }  // 0 (or less) freezes
  void SetSpeed(float speed);

  // The clip set in use: "" is the controller's own clips.
  const std::string& clipSet() const;
  void SetClipSet(std::string_view clipSet);
  const std::string& controller() const;
  void SetController(std::string_view controller);  // a path relative to the data folder
  // Uses a controller built in code or parsed elsewhere (tests, tools) instead of a file.
  void SetControllerData(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controllerData() const;
  // Why the controller could not be used; empty when it is fine.
  const std::vector<std::string>& controllerErrors() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Sleeping between picture changes (see AnimatorClock.h). An animator kept awake steps in
  // every Update, as the reference the sleeping ones are held to.
  bool asleep() const { return _sleepSlot != kAwake; }
  void KeepAwake(bool awake);
  // Back in the Update pass at once: the picture it draws into was written from outside.
  void Wake();
  void OnPictureChanged() override { Wake(); }

  // Registry accessors.
  std::string controllerName() const;
  void SetControllerName(std::string name);
  std::string clipSetName() const;
  void SetClipSetName(std::string name);
  std::string stateName() const { return state(); }

  // Every parameter in one line, "Jump=false Walk=true", for dumps (scripts read each by name).
  std::string parametersText() const;

  // The runtime of the loaded controller, stepped by AnimatorPlayback.cpp. It lives inside
  // the animator: a frame of a level full of animated things reads it for each of them.
  struct Playback {
    std::shared_ptr<const AnimatorController> controller;
    const AnimationClip* clip = nullptr;  // the state's clip in the clip set in use
    int state = -1;
    std::uint32_t entries = 0;  // counts state entries, so a step notices an event that changed state

    // The entry and the parameter changes of the last transition check that found nothing
    // to take (see the animator's `_settled`).
    std::uint32_t settledEntry = 0, settledParameterChanges = 0;

    // The frame of this clip last shown, and the count of outside changes then: while the
    // frame and the count stay, there is nothing to write and the target is not read at all.
    static constexpr int kNothingShown = -2;  // the clip changed, or nothing was shown yet
    int shownFrame = kNothingShown;
    // Where frames go: the sprite name of the object's sprite renderer, else of its image;
    // looked up again only when the object's components have changed since.
    std::uint32_t drawnByVersion = ~0u;
    std::uint64_t shownChanges = 0;
    InternedName* picture = nullptr;

    // Where a track's target rests, taken the first time a track moves it: position tracks
    // offset from it, scale tracks multiply it.
    struct Rest {
      Vec3 position;
      Vec3 scale{1, 1, 1};
      Vec2 rectOffset;
      // The target's widget, looked for again only when its components change.
      Widget* widget = nullptr;
      std::uint32_t widgetOfVersion = 0;
    };
    // What few animators need (property tracks, warnings, a controller's errors, a clip set,
    // a state asked for without a controller), made on first use: a level holds thousands of
    // animators.
    struct Seldom {
      std::map<std::uint64_t, Rest> rests;  // by object id
      std::set<std::string, std::less<>> warned;
      std::vector<std::string> controllerErrors;
      std::string clipSet;
      std::string state;  // while no controller is loaded: the state to start in
    };
    std::unique_ptr<Seldom> seldom;
    Seldom& Seldoms() {
      if (!seldom) seldom = std::make_unique<Seldom>();
      return *seldom;
    }
  };
  const Playback& playback() const { return _playback; }

  Animator();
  ~Animator() override;

 private:
  friend struct AnimatorDriver;
  friend class AnimatorClock;
  static constexpr std::uint32_t kAwake = ~0u;
  void SleepIfIdle();
  void LeaveClock();  // out of the clock, the playhead taken back
  void LoadControllerFile();
  void Install(std::shared_ptr<const AnimatorController> controller);
  int DeclaredIndex(std::string_view name, ParamType type) const;  // -1: not the controller's
  std::optional<bool> FindBool(std::string_view name) const;
  std::optional<float> FindFloat(std::string_view name) const;
  bool SetValueAt(int index, float value);  // true when it changed
  void ParameterChanged();
  void KeepValuesByName();
  void TakeValuesByName();
  void Warn(const std::string& message);  // logged once per animator and message

  // What each frame reads first, together.
  float _stateTime = 0;
  float _speed = 1;
  int _passes = 0;  // whole passes of the current clip
  bool _awoken = false;
  bool _keepAwake = false;
  // The last transition check found nothing to take, and only a change of state or of a
  // parameter can make one take: no exit time it waited for was still ahead.
  bool _settled = false;
  std::uint32_t _sleepSlot = kAwake;  // its place in the scene's AnimatorClock while asleep
  // The clock's own step of the animator in pass `pass` began at `passes` whole passes.
  struct ClockStep {
    std::uint32_t pass = 0;
    int passes = 0;
  };
  ClockStep _clockStep;
  std::uint32_t _parameterChanges = 0;  // counts every change of a bool, float or trigger
  Playback _playback;
  // "animations/knight.json", kept once for all the animators that name it.
  const ControllerFile* _controller = nullptr;
  // The values of the controller's own parameters, in the order it declares them: a bool or a
  // trigger 0 or 1, a float its value. Transitions read them by place.
  std::unique_ptr<float[]> _values;
  // Parameters the controller does not declare (or set before any is loaded), by name, made
  // when the first is set: most animated things have none.
  struct Parameters {
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, float, std::less<>> floats;
    std::set<std::string, std::less<>> triggers;
  };
  const Parameters& params() const;  // empty when there are none yet
  Parameters& Params();
  std::unique_ptr<Parameters> _params;
};

}  // namespace ek
