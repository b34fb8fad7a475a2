#include "engine/scene/GameObject.h"

#include <set>

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {

std::set<std::string, std::less<>>& TagPool() {
  static std::set<std::string, std::less<>> pool;
  return pool;
}

const std::string& UntaggedTag() {
  static const std::string& untagged = GameObject::InternTag("Untagged");
  return untagged;
}

}  // namespace

const std::string& GameObject::InternTag(std::string_view tag) {
  auto& pool = TagPool();
  auto it = pool.find(tag);
  if (it == pool.end()) it = pool.emplace(tag).first;
  return *it;
}

const std::string* GameObject::FindInternedTag(std::string_view tag) {
  const auto& pool = TagPool();
  const auto it = pool.find(tag);
  return it == pool.end() ? nullptr : &*it;
}

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _tag(&UntaggedTag()), _transform(*this) {}

GameObject::~GameObject() {
  if (_alive) *_alive = false;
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
  component->_time = &_scene->engine().time;
  ++_componentsVersion;
  if (_drawnByAnimator) CountAnimatedDrawingChange();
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
    if (info && wanted ? info->IsA(wanted) : typeName == c->TypeName()) return c.get();
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = _name;
  for (const Transform* t = _transform.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace ek
