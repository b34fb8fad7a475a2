/*
 * Holds an animation controller, the state and clip set in use and the named parameters, binds
 * them for scripts, and leaves the stepping and the picture to AnimatorDriver. A parameter the
 * controller declares lives in a slot of _values, in the order of the controller's list; any other
 * lives by name in _params, and Install moves values between the two when the controller changes.
 * When Update finds nothing to do, the Animator goes to sleep and AnimatorClock carries its time
 * on. Code that changes the state, the speed or the controller calls Wake first, because waking
 * writes _stateTime and may apply a pose.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstring>

#include "engine/anim/AnimatorClock.h"
#include "engine/anim/AnimatorPlayback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"

namespace ek {

Animator::Animator() = default;

// Reading goes through this one so that an Animator without values by name allocates nothing; all
// of them share one empty set.
const Animator::Parameters& Animator::params() const {
  static const Parameters kNone;
  return _params ? *_params : kNone;
}

// Creates the record on the first write. TakeValuesByName may drop it again, so a reference from
// here must not be kept across a change of controller.
Animator::Parameters& Animator::Params() {
  if (!_params) _params = std::make_unique<Parameters>();
  return *_params;
}
Animator::~Animator() = default;

void Animator::Bind(ClassBuilder<Animator>& b) {
  b.property("controller", &Animator::controllerName, &Animator::SetControllerName);
  b.property("clipSet", &Animator::clipSetName, &Animator::SetClipSetName);
  b.getter("state", &Animator::stateName);
  b.property("speed", &Animator::speed, &Animator::SetSpeed);
  b.getter("stateTime", &Animator::stateTime);
  b.getter("normalizedTime", &Animator::normalizedTime);
  b.getter("parameters", &Animator::parametersText);
  // Every parameter reads by its own name; a declared trigger that is not set reads false.
  b.info().dynamicGet = [](const Component& c, std::string_view name) -> std::optional<Value> {
    const auto& a = static_cast<const Animator&>(c);
    // Bool comes first, then float, then trigger: a name set by code as both a bool and a float
    // reads as the bool.
    if (auto on = a.FindBool(name)) return Value(*on);
    if (auto value = a.FindFloat(name)) return Value(*value);
    if (a.IsTriggerSet(name)) return Value(true);
    if (a.DeclaredIndex(name, ParamType::Trigger) >= 0) return Value(false);
    return std::nullopt;
  };
  // Scripts may set a parameter by name: a bool, a float, or a trigger with true.
  b.info().dynamicSet = [](Component& c, std::string_view name, const Value& v) {
    auto& a = static_cast<Animator&>(c);
    const AnimatorController* ctl = a.controllerData();
    const AnimatorParameter* p = ctl ? ctl->FindParameter(name) : nullptr;
    const bool isTrigger = p ? p->type == ParamType::Trigger : false;
    // A declared parameter has its declared type. An undeclared one can be set here only if code
    // has already given that name a float or a bool; any other name is refused with false.
    const bool isFloat = p ? p->type == ParamType::Float : a.params().floats.count(name) > 0;
    const bool isBool = p ? p->type == ParamType::Bool : a.params().bools.count(name) > 0;
    if (isTrigger) {
      auto on = v.get<bool>();
      if (!on) return false;
      *on ? a.SetTrigger(name) : a.ResetTrigger(name);
      return true;
    }
    if (isFloat) {
      auto n = v.AsNumber();
      // A bool is refused for a float parameter, whether or not AsNumber would make a number of
      // it.
      if (!n || v.is<bool>()) return false;
      a.SetFloat(name, static_cast<float>(*n));
      return true;
    }
    if (isBool) {
      auto on = v.get<bool>();
      if (!on) return false;
      a.SetBool(name, *on);
      return true;
    }
    return false;
  };
}

std::string Animator::controllerName() const { return controller(); }
void Animator::SetControllerName(std::string name) { SetController(name); }
std::string Animator::clipSetName() const { return clipSet(); }

namespace {

// Handed out by reference where there is no name to give, so it has to outlive the call.
const std::string kNoAnimatorName;

}  // namespace

const std::string& Animator::controller() const { return _controller ? _controller->path : kNoAnimatorName; }
const std::string& Animator::clipSet() const { return _playback.seldom ? _playback.seldom->clipSet : kNoAnimatorName; }
// The running state's name comes from the controller. Without one, it is the name Play or Install
// remembered for a controller still to come.
const std::string& Animator::state() const {
  if (_playback.controller && _playback.state >= 0)
    return _playback.controller->states[static_cast<std::size_t>(_playback.state)].name;
  return _playback.seldom ? _playback.seldom->state : kNoAnimatorName;
}
void Animator::SetClipSetName(std::string name) { SetClipSet(name); }

int Animator::DeclaredIndex(std::string_view name, ParamType type) const {
  // Values exist only while the controller that declared them is installed, so this test also
  // covers the controller read on the next line. A name declared with another type gives -1 too,
  // and the setters then store the value by name.
  if (!_values) return -1;
  const std::vector<AnimatorParameter>& declared = _playback.controller->parameters;
  for (std::size_t i = 0; i < declared.size(); ++i)
    if (declared[i].type == type && declared[i].name == name) return static_cast<int>(i);
  return -1;
}

// Every change of a parameter counts, so the transition check can tell nothing changed since.
void Animator::ParameterChanged() {
  ++_parameterChanges;
  // After the value is stored: an Animator asleep gets no Update, so a transition waiting for this
  // value would go unchecked.
  Wake();
}

bool Animator::SetValueAt(int index, float value) {
  float& slot = _values[static_cast<std::size_t>(index)];
  // An equal value neither counts nor wakes, so code may set the same float every frame at no
  // cost. A NaN never equals itself and counts each time.
  if (slot == value) return false;
  slot = value;
  ParameterChanged();
  return true;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = DeclaredIndex(name, ParamType::Bool); i >= 0) {
    SetValueAt(i, value ? 1.0f : 0.0f);
    return;
  }
  if (auto it = Params().bools.find(name); it != Params().bools.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    // The first set counts as a change even when the value is false, since FindBool found nothing
    // under this name before.
    Params().bools.emplace(std::string(name), value);
  }
  ParameterChanged();
}
std::optional<bool> Animator::FindBool(std::string_view name) const {
  if (const int i = DeclaredIndex(name, ParamType::Bool); i >= 0) return _values[static_cast<std::size_t>(i)] != 0;
  if (auto it = params().bools.find(name); it != params().bools.end()) return it->second;
  return std::nullopt;
}
bool Animator::GetBool(std::string_view name) const { return FindBool(name).value_or(false); }
void Animator::SetTrigger(std::string_view name) {
  if (const int i = DeclaredIndex(name, ParamType::Trigger); i >= 0) {
    SetValueAt(i, 1);
    return;
  }
  // By name, a trigger is set simply by being in the collection; setting it twice is one change.
  if (params().triggers.find(name) != params().triggers.end()) return;
  Params().triggers.emplace(name);
  ParameterChanged();
}
void Animator::ResetTrigger(std::string_view name) {
  if (const int i = DeclaredIndex(name, ParamType::Trigger); i >= 0) {
    SetValueAt(i, 0);
    return;
  }
  if (!_params) return;
  if (auto it = _params->triggers.find(name); it != _params->triggers.end()) {
    _params->triggers.erase(it);
    ParameterChanged();
  }
}
bool Animator::IsTriggerSet(std::string_view name) const {
  if (const int i = DeclaredIndex(name, ParamType::Trigger); i >= 0) return _values[static_cast<std::size_t>(i)] != 0;
  return params().triggers.count(name) > 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = DeclaredIndex(name, ParamType::Float); i >= 0) {
    SetValueAt(i, value);
    return;
  }
  if (auto it = Params().floats.find(name); it != Params().floats.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    Params().floats.emplace(std::string(name), value);
  }
  ParameterChanged();
}
std::optional<float> Animator::FindFloat(std::string_view name) const {
  if (const int i = DeclaredIndex(name, ParamType::Float); i >= 0) return _values[static_cast<std::size_t>(i)];
  if (auto it = params().floats.find(name); it != params().floats.end()) return it->second;
  return std::nullopt;
}
float Animator::GetFloat(std::string_view name) const { return FindFloat(name).value_or(0.0f); }

std::string Animator::parametersText() const {
  // The map sorts by name, and a later loop overwrites an earlier one under the same name, so the
  // order of the loops decides which kind shows. A bool run that is true and a declared trigger
  // hit that is not set give "hit=false run=true".
  std::map<std::string, std::string, std::less<>> all;
  const std::vector<AnimatorParameter> none;
  // Without values the list is empty, so the lambda below never indexes a null array.
  const std::vector<AnimatorParameter>& declared = _values ? _playback.controller->parameters : none;
  const auto value = [&](std::size_t i) { return _values[i]; };
  for (std::size_t i = 0; i < declared.size(); ++i)
    if (declared[i].type == ParamType::Bool) all[declared[i].name] = value(i) != 0 ? "true" : "false";
  for (const auto& [name, on] : params().bools) all[name] = on ? "true" : "false";
  for (std::size_t i = 0; i < declared.size(); ++i)
    if (declared[i].type == ParamType::Float) all[declared[i].name] = Value(value(i)).ToString();
  for (const auto& [name, v] : params().floats) all[name] = Value(v).ToString();
  for (std::size_t i = 0; i < declared.size(); ++i)
    if (declared[i].type == ParamType::Trigger && value(i) == 0) all[declared[i].name] = "false";
  for (std::size_t i = 0; i < declared.size(); ++i)
    if (declared[i].type == ParamType::Trigger && value(i) != 0) all[declared[i].name] = "true";
  for (const std::string& name : params().triggers) all[name] = "true";
  std::string line;
  for (const auto& [name, value] : all) line += (line.empty() ? "" : " ") + name + "=" + value;
  return line;
}

const AnimatorController* Animator::controllerData() const { return _playback.controller.get(); }

bool Animator::HasState(std::string_view state) const {
  return controllerData() && controllerData()->FindState(state) >= 0;
}

float Animator::normalizedTime() const {
  if (!controllerData() || _playback.state < 0) return 0;
  return AnimatorDriver::NormalizedTime(*this);
}

void Animator::Warn(const std::string& message) {
  // Each different message is logged once per Animator. Loading a controller leaves this set
  // alone, so the same error after a reload is not logged again.
  if (!_playback.Seldoms().warned.insert(message).second) return;
  services().log.Debug("Animator on " + gameObject().Path() + ": " + message);
}

void Animator::Play(std::string_view state) {
  // Before the time is reset below: leaving the clock writes _stateTime and would overwrite the
  // zero.
  Wake();
  if (!controllerData()) {
    // No controller (yet, or a broken one): remember the name; a controller loaded later
    // starts in it if it has it.
    _playback.Seldoms().state = std::string(state);
    _stateTime = 0;
    _passes = 0;
    return;
  }
  const int index = controllerData()->FindState(state);
  // An unknown name leaves the current state playing.
  if (index < 0) return Warn("no state \"" + std::string(state) + "\" in " + controllerData()->path);
  AnimatorDriver::Enter(*this, index);
  AnimatorDriver::ApplyPose(*this);
}

void Animator::SetClipSet(std::string_view clipSet) {
  Wake();
  // An empty name is stored only if the record already exists, so that clearing a clip set never
  // set creates nothing.
  if (!clipSet.empty() || _playback.seldom) _playback.Seldoms().clipSet = std::string(clipSet);
  const std::string& set = this->clipSet();  // the name given may have been the old one's
  // The same frame number in another clip is another picture, so the last one shown no longer
  // counts.
  _playback.shownFrame = Playback::kNothingShown;
  const AnimatorController* c = controllerData();
  if (!c || _playback.state < 0) return;
  _playback.clip = &c->ClipOf(_playback.state, set);
  if (!set.empty() && !c->clipSets.count(set))
    Warn("no clip set \"" + set + "\" in " + c->path + "; the states' own clips play");
  // The state and its time stay; a looping clip of another length wraps into itself.
  const AnimationClip& clip = AnimatorDriver::CurrentClip(*this);
  // At time 1.25 a looping clip of length 0.5 goes on from 0.25. A clip that does not loop keeps
  // its time, even past its end.
  if (clip.loop && _stateTime >= clip.length) _stateTime = std::fmod(_stateTime, clip.length);
  AnimatorDriver::ApplyPose(*this);
}

void Animator::SetController(std::string_view controller) {
  _controller = KeptControllerFile(controller);
  // Before Awake only the file is noted, and Awake loads it.
  if (_awoken) LoadControllerFile();
}

const std::vector<std::string>& Animator::controllerErrors() const {
  static const std::vector<std::string> kNone;
  return _playback.seldom ? _playback.seldom->controllerErrors : kNone;
}

// Takes a controller already built, with no file read. A file set with SetController stays set,
// and Awake loads it over data given before then.
void Animator::SetControllerData(std::shared_ptr<const AnimatorController> controller) {
  if (_playback.seldom) _playback.seldom->controllerErrors.clear();
  Install(std::move(controller));
}

void Animator::LoadControllerFile() {
  if (_playback.seldom) _playback.seldom->controllerErrors.clear();
  // With no file set, the controller installed now stays.
  if (!_controller) return;
  std::vector<std::string> errors;
  auto loaded = LoadController(services().dataDir, *_controller, errors);
  // Logged before the list is moved away on the next line. Errors do not stop the install: what
  // the loader returned goes in, and a null one leaves only the state's name and the values by
  // name.
  for (const std::string& e : errors) Warn(e);
  if (!errors.empty()) _playback.Seldoms().controllerErrors = std::move(errors);
  Install(std::move(loaded));
}

void Animator::Install(std::shared_ptr<const AnimatorController> controller) {
  Wake();
  // The state it is in is started again in the new controller if that has it.
  std::string wanted = state();
  // This and the state's name above read the old controller, so both come before it is replaced.
  KeepValuesByName();
  _playback.controller = std::move(controller);
  _playback.state = -1;
  // It points into the old controller, which may just have been freed.
  _playback.clip = nullptr;
  _playback.shownFrame = Playback::kNothingShown;
  ++_playback.entries;  // a step in progress stops: its clip belongs to the old controller
  const AnimatorController* c = controllerData();
  if (!c) {
    if (!wanted.empty() || _playback.seldom) _playback.Seldoms().state = std::move(wanted);
    return;
  }
  // Only now, since the slots follow the new controller's list.
  TakeValuesByName();
  if (!clipSet().empty() && !c->clipSets.count(clipSet()))
    Warn("no clip set \"" + clipSet() + "\" in " + c->path + "; the states' own clips play");
  const int requested = wanted.empty() ? -1 : c->FindState(wanted);
  // If the old state was "run" and the new controller has a "run", it starts there; otherwise it
  // starts in the default state.
  AnimatorDriver::Enter(*this, requested >= 0 ? requested : c->defaultState);
  if (_awoken) AnimatorDriver::ApplyPose(*this);
}

// Values by name outlive the controller that declared them: a controller loaded later that
// declares the same names starts from them.
void Animator::KeepValuesByName() {
  if (!_values) return;
  const std::vector<AnimatorParameter>& declared = _playback.controller->parameters;
  for (std::size_t i = 0; i < declared.size(); ++i) {
    const float v = _values[i];
    switch (declared[i].type) {
      // The slot is newer than anything left under that name, so it overwrites. Values code never
      // touched are kept too: a float with default 1 here and 2 in the next controller starts
      // there at 1.
      case ParamType::Bool: Params().bools.insert_or_assign(declared[i].name, v != 0); break;
      case ParamType::Float: Params().floats.insert_or_assign(declared[i].name, v); break;
      // Only a set trigger is kept, since being in the collection means set.
      case ParamType::Trigger: if (v != 0) Params().triggers.insert(declared[i].name); break;
    }
  }
  _values.reset();
}

// The controller's parameters get their places, with the values code set earlier by name or
// else their defaults; what is left by name is what this controller does not declare.
void Animator::TakeValuesByName() {
  const std::vector<AnimatorParameter>& declared = _playback.controller->parameters;
  // No slots for an empty list: _values stays null and every parameter is found by name.
  if (declared.empty()) return;
  _values = std::make_unique<float[]>(declared.size());
  for (std::size_t i = 0; i < declared.size(); ++i) {
    const AnimatorParameter& p = declared[i];
    float& slot = _values[i];
    // A bool's default becomes exactly 0 or 1, so a default of 5 is stored as 1 and SetBool with
    // true then sees no change. A trigger starts unset whatever its default.
    slot = p.type == ParamType::Trigger ? 0.0f : p.type == ParamType::Bool ? (p.defaultValue != 0 ? 1.0f : 0.0f) : p.defaultValue;
    if (!_params) continue;
    // A value moves into its slot and leaves the names, so it is held in one place. A value kept
    // under the same name with another type stays by name, and the slot has its default.
    if (p.type == ParamType::Bool)
      if (auto it = _params->bools.find(p.name); it != _params->bools.end()) slot = it->second ? 1.0f : 0.0f, _params->bools.erase(it);
    if (p.type == ParamType::Float)
      if (auto it = _params->floats.find(p.name); it != _params->floats.end()) slot = it->second, _params->floats.erase(it);
    if (p.type == ParamType::Trigger)
      if (auto it = _params->triggers.find(p.name); it != _params->triggers.end()) slot = 1, _params->triggers.erase(it);
  }
  if (_params && _params->bools.empty() && _params->floats.empty() && _params->triggers.empty()) _params.reset();
}

void Animator::Awake() {
  // Set before loading, because Install applies the pose only once awake. Data installed earlier
  // had no pose applied, so the last branch does it.
  _awoken = true;
  if (_controller) LoadControllerFile();
  else if (controllerData()) AnimatorDriver::ApplyPose(*this);
}

void Animator::Update() {
  const float dt = time().deltaTime;
  if (!controllerData() || _playback.state < 0) {
    // With no state to play, time still runs, though never backwards: at speed 2 a frame of 0.1
    // adds 0.2.
    if (_speed > 0) _stateTime += dt * _speed;
  } else {
    AnimatorDriver::Step(*this, dt);
  }
  SleepIfIdle();
}

float Animator::stateTime() const {
  if (_sleepSlot == kAwake) return _stateTime;
  // Asleep, _stateTime is stale and the clock has the current time.
  return scene().FindSystem<AnimatorClock>()->at(_sleepSlot).time;
}

// The same bits as before wake nothing: code that sets the speed every frame keeps it asleep.
void Animator::SetSpeed(float speed) {
  // Bits are compared rather than values, so a NaN set every frame also counts as the same.
  if (std::memcmp(&speed, &_speed, sizeof speed) == 0) return;
  // The clock runs on at the rate it got when this fell asleep, so the old speed's time is settled
  // before the new speed applies.
  Wake();
  _speed = speed;
}

void Animator::KeepAwake(bool awake) {
  // Turning it off does not put it to sleep at once; the next Update may.
  _keepAwake = awake;
  if (awake) Wake();
}

void Animator::SleepIfIdle() {
  float rate = 0, wakeAt = 0;
  if (_keepAwake || !AnimatorDriver::SleepSpan(*this, rate, wakeAt)) return;
  // The clock has taken no step yet, so both times start equal. It also holds a pointer to this
  // Animator, which is why OnDisable and OnDestroy must take it out.
  _sleepSlot = scene().System<AnimatorClock>().Add({_stateTime, _stateTime, rate, wakeAt, this});
  SetUpdateAsleep(true);
}

void Animator::Wake() {
  if (_sleepSlot == kAwake) return;  // awake, or switched off asleep: OnEnable wakes it then
  LeaveClock();
  SetUpdateAsleep(false);
}

void Animator::LeaveClock() {
  // Does nothing when already out, so OnDestroy may follow OnDisable.
  if (_sleepSlot == kAwake) return;
  AnimatorClock& clock = *scene().FindSystem<AnimatorClock>();
  const AnimatorClock::Sleeper s = clock.Remove(_sleepSlot);
  // Cleared before any pose is applied, so that stateTime reads _stateTime again rather than a
  // slot given up.
  _sleepSlot = kAwake;
  // If this pass will not reach it any more, the clock's step stands as this frame's step.
  if (!scene().UpdatePassYetToReach(*this)) {
    _stateTime = s.time;
    return;
  }
  // The clock stepped it at the start of this pass as if it came first; it comes after what
  // wakes it now, so that step is taken back and taken again in its place.
  _stateTime = s.before;
  if (_clockStep.pass == clock.pass()) {  // the step was its own: the clip may have ended, the picture changed
    _passes = _clockStep.passes;
    AnimatorDriver::ApplyPose(*this);
  }
}

// OnDisable leaves the clock but not the sleep of Update, so that is ended here.
void Animator::OnEnable() { SetUpdateAsleep(false); }
void Animator::OnDisable() { LeaveClock(); }
void Animator::OnDestroy() { LeaveClock(); }

EK_REGISTER(Animator)

}  // namespace ek
