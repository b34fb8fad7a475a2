#pragma once
// Animator: the animation state machine of an object. Game code sets boolean parameters and
// triggers by name, starts a state by name, changes the playback speed or swaps the clip set
// (the same states, other clips). Controllers and clips are data files (data/animations/).
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace ek {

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
  const std::string& state() const { return _state; }
  float stateTime() const { return _stateTime; }  // seconds into the current state's clip

  float speed() const { return _speed; }  // 0 freezes
  void SetSpeed(float speed) { _speed = speed; }

  // The clip set in use: "" is the controller's own clips.
  const std::string& clipSet() const { return _clipSet; }
  void SetClipSet(std::string_view clipSet);
  const std::string& controller() const { return _controller; }
  void SetController(std::string_view controller);

  void Awake() override;
  void Update() override;

  // Registry accessors.
  std::string controllerName() const;
  void SetControllerName(std::string name);
  std::string clipSetName() const;
  void SetClipSetName(std::string name);

  // Parameters, as scripts and the inspector read them.
  const std::map<std::string, bool, std::less<>>& bools() const { return _bools; }
  const std::set<std::string, std::less<>>& triggers() const { return _triggers; }

  // The playback (engine/anim) hangs its runtime here.
  struct Playback;
  Playback* playback() const { return _playback.get(); }

  Animator();
  ~Animator() override;

 private:
  friend struct AnimatorDriver;
  std::string _controller;  // "animations/knight.json"
  std::string _clipSet;
  std::string _state;
  std::string _defaultState;
  float _stateTime = 0;
  float _speed = 1;
  std::map<std::string, bool, std::less<>> _bools;
  std::map<std::string, float, std::less<>> _floats;
  std::set<std::string, std::less<>> _triggers;
  std::unique_ptr<Playback> _playback;
};

}  // namespace ek
