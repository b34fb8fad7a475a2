#include "engine/anim/Animator.h"

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"

namespace ek {

// The controller's runtime; filled in by the playback of engine/anim.
struct Animator::Playback {};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Bind(ClassBuilder<Animator>& b) {
  b.property("controller", &Animator::controllerName, &Animator::SetControllerName);
  b.property("clipSet", &Animator::clipSetName, &Animator::SetClipSetName);
  b.state("state", &Animator::_state);
  b.field("speed", &Animator::_speed);
  b.info().dynamicGet = [](const Component& c, std::string_view name) -> std::optional<Value> {
    const auto& a = static_cast<const Animator&>(c);
    if (auto it = a._bools.find(name); it != a._bools.end()) return Value(it->second);
    if (auto it = a._floats.find(name); it != a._floats.end()) return Value(it->second);
    if (a._triggers.count(name)) return Value(true);
    return std::nullopt;
  };
}

std::string Animator::controllerName() const { return _controller; }
void Animator::SetControllerName(std::string name) { SetController(name); }
std::string Animator::clipSetName() const { return _clipSet; }
void Animator::SetClipSetName(std::string name) { SetClipSet(name); }

void Animator::SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}
void Animator::SetTrigger(std::string_view name) { _triggers.insert(std::string(name)); }
void Animator::ResetTrigger(std::string_view name) {
  if (auto it = _triggers.find(name); it != _triggers.end()) _triggers.erase(it);
}
bool Animator::IsTriggerSet(std::string_view name) const { return _triggers.count(name) > 0; }
void Animator::SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
float Animator::GetFloat(std::string_view name) const {
  auto it = _floats.find(name);
  return it == _floats.end() ? 0.0f : it->second;
}

void Animator::Play(std::string_view state) {
  _state = std::string(state);
  _stateTime = 0;
}

void Animator::SetClipSet(std::string_view clipSet) { _clipSet = std::string(clipSet); }
void Animator::SetController(std::string_view controller) { _controller = std::string(controller); }

void Animator::Awake() {
  if (_state.empty()) _state = _defaultState;
}

void Animator::Update() { _stateTime += time().deltaTime * _speed; }

EK_REGISTER(Animator)

}  // namespace ek
