/*
 * Does the out-of-line work of scene objects: names, active state, the component list and the
 * slots that tell watchers whether an object still lives. A slot is taken at the first Watch and
 * released on destruction, which moves its generation on, so earlier watches stop matching before
 * another object takes the slot. Changes of active state and new components are recorded here
 * first and then passed to the scene.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace ek {

namespace {

const std::string& UntaggedTag() {
  static const std::string& untagged = Interned("Untagged");
  return untagged;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(TakeText(name)), _tag(&UntaggedTag()), _transform(*this) {}

void GameObject::SetName(std::string name) {
  // The new name is taken before the old one is dropped, so renaming to the same text never lets
  // its count fall to zero in between.
  const HeldText* taken = TakeText(name);
  DropText(_name);
  _name = taken;
}

namespace {

std::vector<std::uint32_t>& FreeSlots() {
  static auto* slots = new std::vector<std::uint32_t>();
  return *slots;
}

}  // namespace

std::uint32_t AliveWatch::TakeSlot() {
  auto& free = FreeSlots();
  if (!free.empty()) {
    const std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
  }
  auto& generations = Generations();
  generations.push_back(1);
  return static_cast<std::uint32_t>(generations.size() - 1);
}

// Every watch of the slot's last object reads dead from now on. A slot whose generations have
// run out is never used again, so no old watch can read alive.
void AliveWatch::ReleaseSlot(std::uint32_t slot) {
  std::uint32_t& generation = Generations()[slot];
  // A slot released at generation 1 serves its next object at generation 2.
  if (++generation != std::numeric_limits<std::uint32_t>::max()) FreeSlots().push_back(slot);
}

AliveWatch GameObject::Watch() const {
  // An object already marked destroyed gets an empty watch and takes no slot.
  if (_destroyed) return {};
  if (_aliveSlot == 0) _aliveSlot = AliveWatch::TakeSlot();
  return {_aliveSlot, AliveWatch::Generations()[_aliveSlot]};
}

void GameObject::ForgetWatches() const {
  if (_aliveSlot == 0) return;
  AliveWatch::ReleaseSlot(_aliveSlot);
  // Zeroed so that a second call does nothing; releasing twice would hand one slot to two objects.
  _aliveSlot = 0;
}

GameObject::~GameObject() {
  ForgetWatches();
  DropText(_name);
  // Children are owned by the scene too; only the links go.
  for (Transform* child : _transform.children()) child->_parent = nullptr;
  _transform.DetachFromParent();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || _destroyed) return;
  _activeSelf = active;
  _scene->OnSetActive(*this, active);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->_gameObject = this;
  ++_componentsVersion;
  if (_drawnByAnimator) CountAnimatedDrawingChange();
  // Done before push_back, while the size is still the new component's index: the third component
  // sets bit 2, and index 40 sets bit 31.
  if (component->_frameMoments & kTriggerMoments)
    _triggerHearers |= 1u << std::min(_components.size(), kLastHearerBit);
  _finalClasses |= component->_finalClassBit;
  _components.push_back(std::move(component));
  Component& c = *_components.back();
  _scene->OnComponentAdded(c);
  return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  const Registry& registry = Registry::Get();
  const ClassInfo* wanted = registry.Find(typeName);
  for (const auto& c : _components) {
    if (c->IsDestroyed()) continue;
    const ClassInfo* info = registry.Of(*c);
    // Base classes count only when both classes are registered; otherwise the type name must match
    // exactly.
    if (info && wanted ? info->IsA(wanted) : typeName == c->TypeName()) return c.get();
  }
  return nullptr;
}

void GameObject::TellPictureChanged() {
  for (const auto& c : _components) c->OnPictureChanged();
}

void GameObject::TellRendererWentLive() {
  static std::uint64_t seen = 0;
  const std::uint64_t now = animatedDrawingChanges();
  if (now == seen) return;
  seen = now;
  TellPictureChanged();
}

std::string GameObject::Path() const {
  std::string path = name();
  for (const Transform* t = _transform.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace ek
