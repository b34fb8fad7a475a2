/*
 * Turns a controller's JSON text into an AnimatorController, answers questions about its clips by
 * time, and keeps parse results in a cache shared between threads. Parsing runs in a fixed order,
 * parameters, states, default state, transitions, clip sets, because the later parts store indexes
 * into the earlier ones. Each parser reports its problems and carries on, so one load lists many
 * mistakes, but a single problem makes the whole controller null. The loading functions take one
 * mutex and hand out shared pointers to parsed controllers or append the recorded errors.
 * Validation reads the file afresh and also checks frame and operation names against the data and
 * the registry.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/JsonTree.h"
#include "engine/base/LevelLimits.h"
#include "engine/data/LevelJson.h"
#include "engine/scene/Registry.h"

namespace ek {

using Json = nlohmann::ordered_json;

// ---- Lookups and sampling ---------------------------------------------------------------

Vec2 PropertyTrack::Sample(float time) const {
  // A track without keys gives zero. Outside the keys the first or last value holds, which also
  // guarantees that the search below finds a key on both sides of the time.
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than the time, so the one before it is at or before the time. Of two
  // inner keys at the same time, the later in the list starts the next stretch, which makes a
  // jump. The keys must be sorted, as ParseTracks leaves them.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  // An on/off value is not blended: it holds the earlier key's value until the next key's time.
  if (property == TrackProperty::Active) return a.value;
  const float span = b.time - a.time;
  // With keys 0 at 0 s and 10 at 2 s, time 0.5 gives f = 0.25 and the value 2.5.
  const float f = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * f;
}

// The number of the frame shown at a playhead time, or -1 for a clip without frames. FrameStart is
// its inverse and relies on this exact product of time and fps, so change the two together.
int AnimationClip::FrameIndexAt(float time) const {
  if (frames.empty()) return -1;
  const int count = static_cast<int>(frames.size());
  const int index = static_cast<int>(std::max(0.0f, time) * fps);  // not negative: truncating floors
  // With 5 frames at 10 fps, 0.75 s gives index 7: a looping clip shows frame 2, any other stays
  // on its last, 4.
  return loop ? index % count : std::min(index, count - 1);
}

// The smallest time whose product with fps reaches the frame number, so that FrameIndexAt changes
// picture exactly there. It comes from the table when the frame is in it and is computed
// otherwise; fps must be above 0. The frame counts on past the last picture of a looping clip
// instead of wrapping.
float AnimationClip::FrameStart(int frame) const {
  if (frame >= 0 && static_cast<std::size_t>(frame) < frameStarts.size()) return frameStarts[static_cast<std::size_t>(frame)];
  const float target = static_cast<float>(frame);
  // The division is rounded, so the result may lie a float or so off the boundary. The first loop
  // steps up until the product reaches the frame, the second steps down while a smaller float
  // still does.
  float t = target / fps;
  while (!(t * fps >= target)) t = std::nextafter(t, INFINITY);
  for (float lower = std::nextafter(t, 0.0f); t > 0 && lower * fps >= target; lower = std::nextafter(t, 0.0f)) t = lower;
  return t;
}

// Fills the table FrameStart reads. It depends on frames, fps, loop and length, so it must run
// after the last of them is set, and again if one changes.
void AnimationClip::KeepFrameStarts() {
  // Emptied first, and filled through a local vector below, so the FrameStart calls in the loop
  // compute their times instead of reading a half-made table.
  frameStarts.clear();
  // With fewer than two frames the picture does not change, so there are no starts to keep.
  if (frames.size() < 2 || !(fps > 0)) return;
  // A looping clip may last longer than its frames and run through them again within a pass: 4
  // frames at 10 fps with a length of 1 s need starts up to 11. A clip that does not loop has no
  // change after its last frame.
  const int last = loop ? static_cast<int>(length * fps) + 1 : static_cast<int>(frames.size()) - 1;
  // A table this long is not kept; FrameStart then computes each answer when asked.
  if (last > 4096) return;
  std::vector<float> starts(static_cast<std::size_t>(last) + 1, 0.0f);
  for (int f = 1; f <= last; ++f) starts[static_cast<std::size_t>(f)] = FrameStart(f);
  frameStarts = std::move(starts);
}

// Points at the name's own string, not at a copy; null when the clip has no frames.
const std::string* AnimationClip::FrameAt(float time) const {
  const int index = FrameIndexAt(time);
  return index < 0 ? nullptr : &frames[static_cast<std::size_t>(index)].str();
}

// The position in the list is the state's number, which transitions and clip sets store. It is -1
// when no state has the name.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Points into the parameter list, so it is valid only until the list grows; ParseCondition turns
// it into an index at once.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Falls back to the state's own clip when the set is "", is unknown or has no clip for this state,
// so a set needs to list only the states it changes. The state must be a valid index: it is not
// checked here.
const AnimationClip& AnimatorController::ClipOf(int state, std::string_view clipSet) const {
  if (!clipSet.empty())
    if (auto set = clipSets.find(clipSet); set != clipSets.end())
      if (auto clip = set->second.find(state); clip != set->second.end()) return clip->second;
  return states[static_cast<std::size_t>(state)].clip;
}

// ---- Parsing ----------------------------------------------------------------------------

namespace {

// Collects messages as "file: where: what".
class Problems {
 public:
  // Keeps references, so the path and the error list must outlive this object.
  Problems(const std::string& path, std::vector<std::string>& errors) : _path(path), _errors(errors) {}
  void Add(const std::string& where, const std::string& what) {
    _errors.push_back(_path + ": " + where + ": " + what);
    _ok = false;
  }
  // Tells only of problems added through this object. The caller's list may already hold messages
  // from elsewhere, so its being empty would not answer the question.
  bool ok() const { return _ok; }

 private:
  const std::string& _path;
  std::vector<std::string>& _errors;
  bool _ok = true;
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string StateWhere(std::string_view state) { return "state " + Quote(state); }
std::string FieldWhere(const std::string& where, std::string_view field) { return where + ", field " + Quote(field); }

// Reports and goes on. As one problem is enough to refuse the controller, a misspelt key stops the
// file from loading instead of being silently ignored.
void RefuseUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where,
                       Problems& p) {
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      p.Add(FieldWhere(where, key), "unknown key");
}

// A number within ±limit: whatever is accepted can be added and multiplied with a clip's times
// and rates without reaching infinity.
std::optional<float> Number(const Json& j, double limit = level::kMaxFieldNumber) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // Tested as a double, before narrowing: a value too large for a float must be refused here, not
  // converted.
  if (!std::isfinite(d) || std::fabs(d) > limit) return std::nullopt;
  return static_cast<float>(d);
}

// Seconds into a clip: from 0 to kMaxClipSeconds.
std::optional<float> Seconds(const Json& j) {
  const auto s = Number(j, level::kMaxClipSeconds);
  return s && *s >= 0 ? s : std::nullopt;
}

// The digits ending `text` before `end`: where they start.
std::size_t DigitsBefore(const std::string& text, std::size_t end) {
  // For "walk_12" and its full length 7 this gives 5. When no digit stands before the end it
  // returns the end itself, which callers use as the sign for none.
  std::size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  return start;
}

// "knight_walk_0..5" names knight_walk_0 to knight_walk_5; false for a name too long, a range
// backwards or longer than kMaxClipFrames. Read by hand: a pattern matcher recurses with the
// length of the name.
bool ExpandFrames(const std::string& entry, std::vector<InternedName>& out) {
  if (entry.size() > level::kMaxNameBytes) return false;
  const std::size_t dots = entry.rfind("..");
  const std::size_t lastStart = dots == std::string::npos ? 0 : dots + 2;
  // A range needs digits from the dots to the end of the text and at least one digit before the
  // dots. Anything else, such as "a..b", is taken as one plain frame name.
  const bool range = dots != std::string::npos && lastStart < entry.size() && DigitsBefore(entry, entry.size()) == lastStart &&
                     DigitsBefore(entry, dots) < dots;
  if (!range) {
    out.emplace_back(entry);
    return true;
  }
  const std::size_t firstStart = DigitsBefore(entry, dots);
  const std::string first = entry.substr(firstStart, dots - firstStart), last = entry.substr(lastStart);
  constexpr std::size_t kDigits = 6;  // more frames than a clip holds
  // Checked before the conversion, since std::stoi throws for a number past an int.
  if (first.size() > kDigits || last.size() > kDigits) return false;
  const int from = std::stoi(first), to = std::stoi(last);
  // Both ends count, so a difference equal to the limit is already one frame too many. No name has
  // been added yet when this returns false.
  if (to < from || static_cast<std::size_t>(to - from) >= level::kMaxClipFrames) return false;
  const std::string prefix = entry.substr(0, firstStart);
  // "run_8..10" gives run_8, run_9 and run_10. Numbers are written without leading zeros, so
  // "run_08..10" gives the same three.
  for (int i = from; i <= to; ++i) out.emplace_back(prefix + std::to_string(i));
  return true;
}

// Stores each kind of value in the one Vec2 a key has: position and scale fill both parts, alpha
// uses the first, and active puts 1 or 0 there. False means the JSON does not have the property's
// shape.
bool ParseTrackValue(const Json& j, TrackProperty property, Vec2& out) {
  switch (property) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
      if (!j.is_array() || j.size() != 2 || !Number(j[0]) || !Number(j[1])) return false;
      out = {*Number(j[0]), *Number(j[1])};
      return true;
    case TrackProperty::Alpha:
      if (!Number(j)) return false;
      out = {*Number(j), 0};
      return true;
    case TrackProperty::Active:
      if (!j.is_boolean()) return false;
      out = {j.get<bool>() ? 1.0f : 0.0f, 0};
      return true;
  }
  return false;
}

// Adds the tracks to the clip and numbers them from 1 in messages. A track without a usable
// property or key list is reported and left out.
void ParseTracks(const Json& j, const std::string& where, AnimationClip& clip, Problems& p) {
  const std::string at = FieldWhere(where, "tracks");
  if (!j.is_array()) return p.Add(at, "must be a list of tracks");
  static const std::map<std::string, TrackProperty, std::less<>> kProperties{
      {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
      {"alpha", TrackProperty::Alpha}, {"active", TrackProperty::Active}};
  // Indexed by the value of TrackProperty, so the order here must stay that of the enum.
  static const char* kValueShape[] = {"[x, y]", "[x, y]", "a number", "true or false"};
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string ti = at + " #" + std::to_string(i + 1);
    const Json& t = j[i];
    if (!t.is_object()) { p.Add(ti, "must be an object {\"property\", \"keys\"}"); continue; }
    RefuseUnknownKeys(t, {"property", "target", "keys"}, ti, p);
    PropertyTrack track;
    auto prop = t.contains("property") && t["property"].is_string() ? kProperties.find(t["property"].get<std::string>())
                                                                   : kProperties.end();
    if (prop == kProperties.end()) { p.Add(ti, "\"property\" must be position, scale, alpha or active"); continue; }
    track.property = prop->second;
    if (t.contains("target")) {
      if (t["target"].is_string()) track.target = t["target"].get<std::string>();
      else p.Add(ti, "\"target\" must be a child path");
    }
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
      p.Add(ti, "\"keys\" must be a non-empty list of [time, value]");
      continue;
    }
    for (const Json& k : t["keys"]) {
      Vec2 value;
      if (!k.is_array() || k.size() != 2 || !Seconds(k[0]) || !ParseTrackValue(k[1], track.property, value)) {
        p.Add(ti, std::string("each key must be [time >= 0, ") + kValueShape[static_cast<int>(track.property)] +
                      "] (times up to " + std::to_string(static_cast<int>(level::kMaxClipSeconds)) +
                      " seconds, numbers from -" + std::to_string(static_cast<int>(level::kMaxFieldNumber)) + " to " +
                      std::to_string(static_cast<int>(level::kMaxFieldNumber)) + ")");
        // One message per track is enough: the rest of its keys are not read.
        break;
      }
      track.keys.push_back({*Seconds(k[0]), value});
    }
    // Sample's search and the clip's length both need the keys in time order. A stable sort keeps
    // keys of equal time as the file has them, so a jump written as two keys at one time keeps its
    // direction.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    clip.tracks.push_back(std::move(track));
  }
}

// Adds the events to the clip in time order. An event with a bad field is added too, with that
// field at its default; the reported problem already keeps the controller from being used.
void ParseEvents(const Json& j, const std::string& where, AnimationClip& clip, Problems& p) {
  const std::string at = FieldWhere(where, "events");
  if (!j.is_array()) return p.Add(at, "must be a list of {\"time\", \"call\"}");
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string ei = at + " #" + std::to_string(i + 1);
    const Json& e = j[i];
    if (!e.is_object()) { p.Add(ei, "must be an object {\"time\", \"call\", \"arg\"}"); continue; }
    RefuseUnknownKeys(e, {"time", "call", "arg"}, ei, p);
    ClipEvent ev;
    const auto time = e.contains("time") ? Seconds(e["time"]) : std::nullopt;
    if (!time) p.Add(ei, "\"time\" must be a number of seconds from 0 to " + std::to_string(static_cast<int>(level::kMaxClipSeconds)));
    else ev.time = *time;
    if (!e.contains("call") || !e["call"].is_string() || e["call"].get<std::string>().empty())
      p.Add(ei, "\"call\" must name an operation");
    else ev.call = e["call"].get<std::string>();
    if (e.contains("arg")) {
      if (e["arg"].is_number_integer()) ev.arg = e["arg"].get<int>();
      else p.Add(ei, "\"arg\" must be an integer");
    }
    clip.events.push_back(std::move(ev));
  }
  // Stable, so events at the same time stay in file order.
  std::stable_sort(clip.events.begin(), clip.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

// The clip keys of a state, or of a state in a clip set.
AnimationClip ParseClip(const Json& j, const std::string& where, Problems& p) {
  // The steps below build on each other: frames, fps, events and tracks first, then the length
  // that follows from them, then the table of frame starts.
  AnimationClip clip;
  if (j.contains("frames")) {
    const Json& f = j["frames"];
    // A single name may stand without a list: "idle" is read as ["idle"].
    const Json list = f.is_string() ? Json::array({f}) : f;
    bool good = list.is_array();
    if (good)
      for (const Json& e : list) good = good && e.is_string() && ExpandFrames(e.get<std::string>(), clip.frames);
    if (!good)
      p.Add(FieldWhere(where, "frames"), "must be a list of sprite frame names of at most " +
                                             std::to_string(level::kMaxNameBytes) + " bytes (\"name_0..5\" names a range of at most " +
                                             std::to_string(level::kMaxClipFrames) + " frames)");
    // ExpandFrames limits one range, but several entries together can still pass the limit, so the
    // sum is checked here.
    if (clip.frames.size() > level::kMaxClipFrames) {
      p.Add(FieldWhere(where, "frames"), std::to_string(clip.frames.size()) + " frames, more than the " +
                                             std::to_string(level::kMaxClipFrames) + " a clip may have");
      clip.frames.clear();
    }
  }
  if (j.contains("fps")) {
    const auto fps = Number(j["fps"], level::kMaxClipFps);
    if (!fps || *fps < level::kMinClipFps)
      p.Add(FieldWhere(where, "fps"), "must be a number of frames per second from 0.01 to " +
                                          std::to_string(static_cast<int>(level::kMaxClipFps)));
    else clip.fps = *fps;
  }
  if (j.contains("loop")) {
    if (j["loop"].is_boolean()) clip.loop = j["loop"].get<bool>();
    else p.Add(FieldWhere(where, "loop"), "must be true or false");
  }
  if (j.contains("events")) ParseEvents(j["events"], where, clip, p);
  if (j.contains("tracks")) ParseTracks(j["tracks"], where, clip, p);

  // The clip lasts as long as its longest part: 6 frames at 12 fps give 0.5 s, and an event at 0.8
  // s stretches that to 0.8 s. The last key of a track is its latest because ParseTracks sorted
  // them.
  float length = clip.frames.empty() ? 0 : static_cast<float>(clip.frames.size()) / clip.fps;
  for (const auto& e : clip.events) length = std::max(length, e.time);
  for (const auto& t : clip.tracks) length = std::max(length, t.keys.empty() ? 0.0f : t.keys.back().time);
  if (length > level::kMaxClipSeconds)
    p.Add(FieldWhere(where, "frames"), "last longer than the " + std::to_string(static_cast<int>(level::kMaxClipSeconds)) +
                                           " seconds a clip may last");
  // A given length may extend the clip but not cut off content. The small tolerance accepts
  // rounded decimals: one frame at 3 fps lasts 0.33333 s, and "length": 0.3333 passes.
  if (j.contains("length")) {
    const auto given = Seconds(j["length"]);
    if (!given || *given <= 0)
      p.Add(FieldWhere(where, "length"), "must be a number of seconds > 0, at most " +
                                             std::to_string(static_cast<int>(level::kMaxClipSeconds)));
    else if (*given + 1e-4f < length)
      p.Add(FieldWhere(where, "length"), "is shorter than the clip's frames, keys or events (" + std::to_string(length) + " s)");
    else length = *given;
  }
  // A clip always lasts a moment, so a pass can end and its events can fire.
  clip.length = std::max(length, 1.0f / 60.0f);
  // Must come after the final length, as a looping clip's table covers all of it.
  clip.KeepFrameStarts();
  // A length alone is enough: such a clip shows nothing and just takes time.
  if (clip.frames.empty() && clip.tracks.empty() && clip.events.empty() && !j.contains("length"))
    p.Add(where, "has no \"frames\", \"tracks\", \"events\" or \"length\": nothing to play");
  return clip;
}

// Reads the short form "Walk": "bool" and the long form with "type" and "default". A parameter's
// place in the file becomes the index that conditions store.
void ParseParameters(const Json& j, AnimatorController& c, Problems& p) {
  if (!j.is_object()) return p.Add("field \"parameters\"", "must be an object {\"Name\": \"bool\" | \"trigger\" | \"float\"}");
  static const std::map<std::string, ParamType, std::less<>> kTypes{
      {"bool", ParamType::Bool}, {"trigger", ParamType::Trigger}, {"float", ParamType::Float}};
  for (const auto& [name, entry] : j.items()) {
    const std::string where = "parameter " + Quote(name);
    AnimatorParameter param{name};
    const Json& type = entry.is_object() && entry.contains("type") ? entry["type"] : entry;
    auto t = type.is_string() ? kTypes.find(type.get<std::string>()) : kTypes.end();
    if (t == kTypes.end()) { p.Add(where, "type must be \"bool\", \"trigger\" or \"float\""); continue; }
    param.type = t->second;
    if (entry.is_object()) {
      RefuseUnknownKeys(entry, {"type", "default"}, where, p);
      if (entry.contains("default")) {
        const Json& d = entry["default"];
        // Defaults are floats whatever the type: true becomes 1 and false 0.
        if (param.type == ParamType::Bool && d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (param.type == ParamType::Float && Number(d)) param.defaultValue = *Number(d);
        else p.Add(FieldWhere(where, "default"), param.type == ParamType::Trigger ? "a trigger has no default"
                                                                                  : "does not fit the type");
      }
    }
    // Added even when its default was refused, so conditions that name it do not report it as
    // unknown too.
    c.parameters.push_back(std::move(param));
  }
}

// A state's place in the file becomes its index. A state whose clip has problems is added as well,
// so transitions to it do not bring further messages.
void ParseStates(const Json& j, AnimatorController& c, Problems& p) {
  if (!j.is_object() || j.empty()) return p.Add("field \"states\"", "must be an object of one or more states");
  for (const auto& [name, entry] : j.items()) {
    const std::string where = StateWhere(name);
    if (!entry.is_object()) { p.Add(where, "must be an object with the state's clip"); continue; }
    RefuseUnknownKeys(entry, {"frames", "fps", "loop", "length", "events", "tracks", "speed"}, where, p);
    // The clip's keys stand beside "speed" in the state's own object, so the whole object is
    // passed on.
    AnimatorState state{name, ParseClip(entry, where, p)};
    if (entry.contains("speed")) {
      const auto s = Number(entry["speed"]);
      if (!s || *s < 0) p.Add(FieldWhere(where, "speed"), "must be a number >= 0");
      else state.speed = *s;
    }
    c.states.push_back(std::move(state));
  }
}

// Needs the parameters read before it, since the parameter's type decides which keys the condition
// must have. Each empty result has been reported.
std::optional<Condition> ParseCondition(const Json& j, const AnimatorController& c, const std::string& where, Problems& p) {
  if (!j.is_object() || !j.contains("param") || !j["param"].is_string()) {
    p.Add(where, "a condition must be an object {\"param\": NAME, ...}");
    return std::nullopt;
  }
  Condition cond;
  cond.parameter = j["param"].get<std::string>();
  const AnimatorParameter* param = c.FindParameter(cond.parameter);
  if (!param) {
    p.Add(where, "unknown parameter " + Quote(cond.parameter));
    return std::nullopt;
  }
  // The distance from the start of the list is the index: the third parameter gives 2. The list
  // must not be reordered afterwards.
  cond.index = static_cast<int>(param - c.parameters.data());
  switch (param->type) {
    case ParamType::Trigger:
      RefuseUnknownKeys(j, {"param"}, where, p);
      cond.kind = ConditionKind::Trigger;
      return cond;
    case ParamType::Bool:
      RefuseUnknownKeys(j, {"param", "is"}, where, p);
      if (!j.contains("is") || !j["is"].is_boolean()) {
        p.Add(where, "the bool " + Quote(cond.parameter) + " needs \"is\": true or false");
        return std::nullopt;
      }
      cond.kind = j["is"].get<bool>() ? ConditionKind::BoolTrue : ConditionKind::BoolFalse;
      return cond;
    case ParamType::Float: {
      RefuseUnknownKeys(j, {"param", "greater", "less"}, where, p);
      const bool greater = j.contains("greater"), less = j.contains("less");
      const auto n = greater ? Number(j["greater"]) : less ? Number(j["less"]) : std::nullopt;
      // The two flags are equal when both keys are given and when neither is; both cases are
      // refused.
      if (greater == less || !n) {
        p.Add(where, "the float " + Quote(cond.parameter) + " needs one of \"greater\" or \"less\" with a number");
        return std::nullopt;
      }
      cond.kind = greater ? ConditionKind::FloatGreater : ConditionKind::FloatLess;
      cond.threshold = *n;
      return cond;
    }
  }
  return std::nullopt;
}

// Gives -1 after reporting a value that is no string or names no known state. The states must have
// been read before.
int StateIndex(const Json& j, const AnimatorController& c, const std::string& where, Problems& p) {
  const int index = j.is_string() ? c.FindState(j.get<std::string>()) : -1;
  if (index < 0) p.Add(where, "names no state of this controller" + (j.is_string() ? " (" + Quote(j.get<std::string>()) + ")" : ""));
  return index;
}

// Resolves names to indexes, so it must run after the parameters and the states.
void ParseTransitions(const Json& j, AnimatorController& c, Problems& p) {
  if (!j.is_array()) return p.Add("field \"transitions\"", "must be a list of transitions");
  if (j.size() > level::kMaxControllerTransitions)
    return p.Add("field \"transitions\"", std::to_string(j.size()) + " transitions, more than the " +
                                              std::to_string(level::kMaxControllerTransitions) + " a controller may have");
  // Transitions from any state are gathered apart so that they come before those of single states,
  // each group in file order. That order counts, because the first transition whose conditions
  // hold is taken.
  std::vector<Transition> fromAny, fromStates;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string where = "transition #" + std::to_string(i + 1);
    const Json& t = j[i];
    if (!t.is_object()) { p.Add(where, "must be an object {\"from\", \"to\", \"when\", \"exitTime\"}"); continue; }
    RefuseUnknownKeys(t, {"from", "to", "when", "exitTime", "toSelf"}, where, p);
    Transition tr;
    tr.to = t.contains("to") ? StateIndex(t["to"], c, FieldWhere(where, "to"), p) : -1;
    if (!t.contains("to")) p.Add(where, "needs \"to\"");
    if (t.contains("when")) {
      const Json& when = t["when"];
      if (!when.is_array()) p.Add(FieldWhere(where, "when"), "must be a list of conditions");
      else
        for (const Json& cj : when)
          if (auto cond = ParseCondition(cj, c, FieldWhere(where, "when"), p)) tr.conditions.push_back(*cond);
    }
    if (t.contains("exitTime")) {
      const Json& e = t["exitTime"];
      // true means one full pass, the same as 1; false is the same as leaving the key out.
      if (e.is_boolean()) { if (e.get<bool>()) tr.exitTime = 1.0f; }
      else if (Number(e) && *Number(e) >= 0) tr.exitTime = *Number(e);
      else p.Add(FieldWhere(where, "exitTime"), "must be true or a fraction of the clip >= 0");
    }
    if (t.contains("toSelf")) {
      if (t["toSelf"].is_boolean()) tr.toSelf = t["toSelf"].get<bool>();
      else p.Add(FieldWhere(where, "toSelf"), "must be true or false");
    }
    // An exit time of 0 counts as given, because the test is whether there is a value, not whether
    // it is above zero.
    if (tr.conditions.empty() && !tr.exitTime)
      p.Add(where, "needs a condition (\"when\") or an \"exitTime\", else it would fire every frame");
    // "from": a state, a list of states, or "any".
    std::vector<int> sources;
    // A missing "from" becomes a JSON null, which matches none of the cases below and ends in the
    // message.
    const Json from = t.contains("from") ? t["from"] : Json();
    // "any" is special only as a plain string; inside a list it is looked up as a state's name.
    if (from.is_string() && from.get<std::string>() == "any") sources.push_back(Transition::kAnyState);
    else if (from.is_string()) sources.push_back(StateIndex(from, c, FieldWhere(where, "from"), p));
    else if (from.is_array() && !from.empty())
      for (const Json& s : from) sources.push_back(StateIndex(s, c, FieldWhere(where, "from"), p));
    else p.Add(FieldWhere(where, "from"), "must be a state, a list of states or \"any\"");
    for (int s : sources) {
      // A source that was not found has been reported by StateIndex already. The others get a copy
      // of the transition each: "from": ["Idle", "Walk"] makes two.
      if (s < 0 && s != Transition::kAnyState) continue;
      tr.from = s;
      (s == Transition::kAnyState ? fromAny : fromStates).push_back(tr);
    }
  }
  c.transitions = std::move(fromAny);
  c.transitions.insert(c.transitions.end(), fromStates.begin(), fromStates.end());
}

// Keys the clips by state index, so the states must have been read. States a set leaves out keep
// their own clip through ClipOf.
void ParseClipSets(const Json& j, AnimatorController& c, Problems& p) {
  if (!j.is_object()) return p.Add("field \"clipSets\"", "must be an object {\"set\": {\"State\": clip}}");
  for (const auto& [setName, states] : j.items()) {
    const std::string setWhere = "clip set " + Quote(setName);
    if (setName.empty()) { p.Add(setWhere, "a clip set needs a name (\"\" is the states' own clips)"); continue; }
    if (!states.is_object()) { p.Add(setWhere, "must be an object {\"State\": clip}"); continue; }
    auto& set = c.clipSets[setName];
    for (const auto& [stateName, clip] : states.items()) {
      const std::string where = setWhere + ", " + StateWhere(stateName);
      const int index = c.FindState(stateName);
      if (index < 0) { p.Add(where, "names no state of this controller"); continue; }
      if (!clip.is_object()) { p.Add(where, "must be an object with the clip"); continue; }
      // "speed" is not among the keys: it belongs to the state and stays the same in every clip
      // set.
      RefuseUnknownKeys(clip, {"frames", "fps", "loop", "length", "events", "tracks"}, where, p);
      set[index] = ParseClip(clip, where, p);
    }
  }
}

// Held to the limits of every data file, and no object of more than a controller's states: the
// reading below copies values whole, which recurses as deep as they nest, and its objects keep
// their keys in file order, found one by one. "" when the text is within them.
std::string OversizedValues(std::string_view text) {
  level::JsonTree tree;
  // Text that fails for another reason than its depth passes here with "", and the JSON parser
  // that runs next reports it.
  if (!tree.Parse(text, level::kMaxValueDepth)) return tree.failure().tooDeep ? tree.failure().what : std::string();
  // An explicit list of nodes still to visit takes the place of recursion. Elements of a list
  // carry the list's key, so a message can name the nearest key in the file.
  std::vector<std::pair<std::string_view, const level::JsonNode*>> stack{{"file", &tree.root()}};
  while (!stack.empty()) {
    const auto [key, node] = stack.back();
    stack.pop_back();
    if (node->is_object() && node->size() > level::kMaxControllerObjectEntries)
      return Quote(key) + " holds " + std::to_string(node->size()) + " entries, more than the " +
             std::to_string(level::kMaxControllerObjectEntries) + " an object of a controller may have";
    for (const auto& member : node->items()) stack.push_back({member.key, &member.value});
    for (const level::JsonNode& element : *node) stack.push_back({key, &element});
  }
  return {};
}

}  // namespace

// Returns a complete controller or null, and appends the reasons to the errors without clearing
// what they held.
std::shared_ptr<const AnimatorController> ParseController(std::string_view text, const std::string& path,
                                                          std::vector<std::string>& errors) {
  Problems p(path, errors);
  // Held to the limits of every level file first: the reading below copies values whole, which
  // recurses as deep as they nest.
  if (std::string problem = OversizedValues(text); !problem.empty()) {
    p.Add("JSON", problem);
    return nullptr;
  }
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::exception& e) {  // malformed, or a number past a double
    p.Add("JSON", e.what());
    return nullptr;
  }
  if (!j.is_object()) {
    p.Add("file", "must be a JSON object");
    return nullptr;
  }
  // "comment" is accepted at the top level and not read further.
  RefuseUnknownKeys(j, {"parameters", "states", "defaultState", "transitions", "clipSets", "comment"}, "file", p);
  auto c = std::make_shared<AnimatorController>();
  c->path = path;
  // The order of these calls is fixed here and does not depend on the order in the file, so a file
  // may put its transitions before its states.
  if (j.contains("parameters")) ParseParameters(j["parameters"], *c, p);
  if (j.contains("states")) ParseStates(j["states"], *c, p);
  else p.Add("file", "needs \"states\"");
  if (j.contains("defaultState")) c->defaultState = StateIndex(j["defaultState"], *c, "field \"defaultState\"", p);
  else if (!c->states.empty()) p.Add("file", "needs \"defaultState\"");
  if (j.contains("transitions")) ParseTransitions(j["transitions"], *c, p);
  if (j.contains("clipSets")) ParseClipSets(j["clipSets"], *c, p);
  if (!p.ok()) return nullptr;
  return c;
}

namespace {

// Failures are kept as well, as a null controller with its messages: a missing or broken file is
// not read again until the cache is cleared.
struct CacheEntry {
  std::shared_ptr<const AnimatorController> controller;
  std::vector<std::string> errors;
};

// Parsed controllers, keyed by "dataDir|relPath". A scene loading in the background may
// read it while the game thread does, hence the lock; the controllers themselves are
// immutable once parsed.
std::unordered_map<std::string, CacheEntry>& Cache() {
  static std::unordered_map<std::string, CacheEntry> cache;
  return cache;
}
// Guards the cache, its generation, the static key buffers and the list of kept controller files,
// so functions that touch these must run under it.
std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

// Reads from disk without looking at the cache. Messages carry the relative path.
CacheEntry ReadController(const std::string& dataDir, const std::string& relPath) {
  CacheEntry entry;
  const std::filesystem::path file = std::filesystem::path(dataDir) / relPath;
  std::string text, error;
  if (!level::ReadLevelFile(file.string(), text, error)) {
    // The overload with an error code does not throw, so a path that cannot be examined still ends
    // in a message.
    std::error_code ec;
    entry.errors.push_back(relPath + ": " + (std::filesystem::exists(file, ec) ? error : "cannot open the controller file (looked in " + dataDir + ")"));
    return entry;
  }
  entry.controller = ParseController(text, relPath, entry.errors);
  return entry;
}

// Every sprite frame name of the atlases in data/sprites/*.json.
std::set<std::string> AtlasFrames(const std::string& dataDir) {
  std::set<std::string> names;
  std::error_code ec;
  // With the error code a missing folder gives an empty loop, and so an empty set, instead of an
  // exception.
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(dataDir) / "sprites", ec)) {
    if (f.path().extension() != ".json") continue;
    std::string text, error;
    if (!level::ReadLevelFile(f.path().string(), text, error) || !level::NestingProblem(text).empty()) continue;
    // Parses without exceptions: malformed text gives a discarded value, which is not an object
    // and is passed over.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("frames") && j["frames"].is_object())
      for (const auto& [name, v] : j["frames"].items()) names.insert(name);
  }
  return names;
}

// Tells that some registered class has the operation, not that the object being animated carries
// such a component.
bool SomeComponentHas(std::string_view operation) {
  for (const ClassInfo* k : Registry::Get().All())
    if (k->FindOperation(operation)) return true;
  return false;
}

void CheckClipAgainstData(const AnimationClip& clip, const std::string& where, const std::set<std::string>& frames,
                          const std::string& path, std::vector<std::string>& errors) {
  // Without a single known frame name there is nothing to compare with, so frames are not checked
  // then.
  if (!frames.empty())
    for (const auto& f : clip.frames)
      if (!frames.count(f.str()))
        errors.push_back(path + ": " + where + ", field \"frames\": no sprite frame " + Quote(f.str()) + " in sprites/*.json");
  for (const auto& e : clip.events)
    if (!SomeComponentHas(e.call))
      errors.push_back(path + ": " + where + ", field \"events\": no component has an operation " + Quote(e.call));
}

// Counts the cache's clearings, from 1: a file's remembered answer holds while it stands.
std::uint64_t& CacheGeneration() {
  static std::uint64_t generation = 1;
  return generation;
}

// The caller must hold CacheLock, for the map and for the shared key buffer. A file asked for the
// first time is read under that lock, so other loads wait for it.
const CacheEntry& CachedController(const std::string& dataDir, const std::string& relPath) {
  // Every animator of a level asks as it wakes: the key is built in a buffer kept for it.
  static std::string key;
  key.assign(dataDir).append(1, '|').append(relPath);
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, ReadController(dataDir, relPath)).first;
  return it->second;  // a node of the map: it stays where it is until the cache is cleared
}

}  // namespace

std::shared_ptr<const AnimatorController> LoadController(const std::string& dataDir, const std::string& relPath,
                                                         std::vector<std::string>& errors) {
  const std::lock_guard<std::mutex> guard(CacheLock());
  const CacheEntry& entry = CachedController(dataDir, relPath);
  // A cached failure hands its messages to each caller, not just to the one that caused the read.
  errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
  return entry.controller;
}

// Does the same as the overload above but remembers the entry in the file object, so repeated
// calls skip building the key and searching the map.
std::shared_ptr<const AnimatorController> LoadController(const std::string& dataDir, const ControllerFile& file,
                                                         std::vector<std::string>& errors) {
  const std::lock_guard<std::mutex> guard(CacheLock());
  // The generation must be compared before the remembered pointer is used: clearing the cache
  // destroys the entry it points to. Another data folder also needs another entry.
  if (!file._lastEntry || file._lastGeneration != CacheGeneration() || file._lastDataDir != dataDir) {
    file._lastEntry = &CachedController(dataDir, file.path);
    file._lastDataDir = dataDir;
    file._lastGeneration = CacheGeneration();
  }
  const CacheEntry& entry = *static_cast<const CacheEntry*>(file._lastEntry);
  errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
  return entry.controller;
}

// The same path gives the same pointer, so animators can share it. Entries are not removed, also
// not by ClearControllerCache, and the file itself is not opened here. An empty path gives null.
const ControllerFile* KeptControllerFile(std::string_view path) {
  if (path.empty()) return nullptr;
  static std::unordered_map<std::string, ControllerFile> files;
  const std::lock_guard<std::mutex> guard(CacheLock());
  static std::string key;
  key.assign(path);
  auto it = files.find(key);
  if (it == files.end()) {
    it = files.emplace(key, ControllerFile{}).first;
    it->second.path = key;
  }
  return &it->second;
}

// Controllers in use live on through their shared pointers. The generation must rise under the
// same lock as the clearing, or a ControllerFile would follow a pointer to a destroyed entry.
void ClearControllerCache() {
  const std::lock_guard<std::mutex> guard(CacheLock());
  Cache().clear();
  ++CacheGeneration();
}

bool ValidateController(const std::string& dataDir, const std::string& relPath, std::vector<std::string>& errors) {
  // Messages that were there before the call do not count against this file.
  const std::size_t before = errors.size();
  // Read afresh, so the check sees the file as it is on disk now, and the cache is neither used
  // nor changed.
  const CacheEntry entry = ReadController(dataDir, relPath);
  errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
  if (!entry.controller) return false;
  const AnimatorController& c = *entry.controller;
  const std::set<std::string> frames = AtlasFrames(dataDir);
  for (const auto& s : c.states) CheckClipAgainstData(s.clip, StateWhere(s.name), frames, relPath, errors);
  for (const auto& [setName, clips] : c.clipSets)
    for (const auto& [state, clip] : clips)
      CheckClipAgainstData(clip, "clip set " + Quote(setName) + ", " + StateWhere(c.states[static_cast<std::size_t>(state)].name),
                           frames, relPath, errors);
  return errors.size() == before;
}

}  // namespace ek
