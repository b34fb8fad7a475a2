#pragma once
// AnimatorController: an animation state machine as data, read from data/animations/*.json
// (the format is described in data/animations/README.md). Parsed once, checked, then shared
// read-only by every Animator that uses it; nothing keeps pointers into the parsed JSON.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/compat/InternedName.h"

namespace ek {

enum class ParamType { Bool, Trigger, Float };

struct AnimatorParameter {
  std::string name;
  ParamType type = ParamType::Bool;
  float defaultValue = 0;  // bool: 0 or 1; float: the value
};

// An operation called on the animator's object when the playhead passes `time` (seconds).
struct ClipEvent {
  float time = 0;
  std::string call;
  std::optional<int> arg;
};

enum class TrackProperty { Position, Scale, Alpha, Active };

// A property keyed over the clip's time. Position is an offset from where the target rests
// (world units; logical pixels of its rect offset for a widget), scale a factor of its rest
// scale, alpha the colour alpha 0..1 of its sprite and widgets, active on/off. Values between
// keys are linear (active steps); before the first key the first value holds, after the last
// the last. Alpha and active keep their value in `x`.
struct PropertyTrack {
  std::string target;  // "" the animator's own object, else a child path "Door/Wing"
  TrackProperty property = TrackProperty::Position;
  struct Key {
    float time;
    Vec2 value;
  };
  std::vector<Key> keys;  // sorted by time
  Vec2 Sample(float time) const;
};

struct AnimationClip {
  // Sprite frame names, kept: the animator hands them to its renderer as they are.
  std::vector<InternedName> frames;
  float fps = 10;
  bool loop = true;
  float length = 0;  // seconds; at least the frames' duration and the last key or event
  std::vector<ClipEvent> events;  // sorted by time
  std::vector<PropertyTrack> tracks;
  // The frame shown `time` seconds into the clip (wrapped when looping, else the last frame
  // holds); null for a clip without frames.
  const std::string* FrameAt(float time) const;
  int FrameIndexAt(float time) const;  // -1 when the clip has no frames
  // The first time at which FrameIndexAt counts `frame` (before wrapping): exact, with the
  // float product it computes. Kept for the frames of a parsed clip, worked out for others.
  float FrameStart(int frame) const;
  void KeepFrameStarts();
  std::vector<float> frameStarts;  // [frame], up to the clip's end
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;  // multiplies the animator's speed while in this state
};

enum class ConditionKind { BoolTrue, BoolFalse, Trigger, FloatGreater, FloatLess };

struct Condition {
  ConditionKind kind = ConditionKind::BoolTrue;
  std::string parameter;
  int index = -1;  // the parameter's place in the controller's list; -1 in a controller made in code
  float threshold = 0;
};

struct Transition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // a state index, or any state
  int to = 0;
  std::vector<Condition> conditions;  // all must hold
  std::optional<float> exitTime;      // normalised: 1 = the end of the clip's first pass
  bool toSelf = false;                // from any state: may restart the state it is in
};

struct AnimatorController {
  std::string path;  // relative to the data folder, for messages
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<Transition> transitions;  // checked in file order, any-state ones first
  // Clip sets: other clips for the same states; a state a set leaves out keeps its own clip.
  std::map<std::string, std::map<int, AnimationClip>, std::less<>> clipSets;

  int FindState(std::string_view name) const;  // -1 when none
  const AnimatorParameter* FindParameter(std::string_view name) const;
  const AnimationClip& ClipOf(int state, std::string_view clipSet) const;
};

// Parses a controller from JSON text. On a fault returns null and appends messages that name
// the file, the state and the field.
std::shared_ptr<const AnimatorController> ParseController(std::string_view text, const std::string& path,
                                                          std::vector<std::string>& errors);

// Loads data/<relPath> through a cache keyed by data folder and path: every Animator using
// the same file shares one parse. A broken file gives null and the messages (each time).
std::shared_ptr<const AnimatorController> LoadController(const std::string& dataDir, const std::string& relPath,
                                                         std::vector<std::string>& errors);
void ClearControllerCache();

// A controller file as animators name it ("animations/knight.json"), kept once for all of
// them. It remembers the cache's answer for the data folder it was last loaded from, so the
// thousands of animators of a level that share a file take it without a lookup.
struct ControllerFile {
  std::string path;

 private:
  friend std::shared_ptr<const AnimatorController> LoadController(const std::string&, const ControllerFile&,
                                                                  std::vector<std::string>&);
  mutable std::string _lastDataDir;
  mutable const void* _lastEntry = nullptr;
  mutable std::uint64_t _lastGeneration = 0;
};
// The kept file of that path; null for an empty path.
const ControllerFile* KeptControllerFile(std::string_view path);
std::shared_ptr<const AnimatorController> LoadController(const std::string& dataDir, const ControllerFile& file,
                                                         std::vector<std::string>& errors);

// For the `check` command: parses the file and also checks what only a whole data folder
// can tell: that every sprite frame exists in data/sprites/*.json (when there are atlases)
// and that some registered component has each operation an event calls. True when clean.
bool ValidateController(const std::string& dataDir, const std::string& relPath, std::vector<std::string>& errors);

}  // namespace ek
