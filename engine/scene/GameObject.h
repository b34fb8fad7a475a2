#pragma once
// GameObject: a named, tagged object of a scene with a Transform and components. Its scene
// owns it; its components are owned by it.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/compat/InternedString.h"
#include "engine/compat/PoolAllocator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace ek {

class Scene;

// Whether a watched object still lives, keeping nothing of it: a slot in a table of lives and
// the generation the slot had when the watch was taken. The slot's generation moves on when
// its object is destroyed, and the slot serves another object later.
class AliveWatch {
 public:
  AliveWatch() = default;
  bool alive() const { return _slot != 0 && Generations()[_slot] == _generation; }

 private:
  friend class GameObject;
  AliveWatch(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}
  // Kept for the program's life: objects may die while statics are torn down.
  static std::vector<std::uint32_t>& Generations() {
    static auto* generations = new std::vector<std::uint32_t>(1, 0);  // slot 0: never alive
    return *generations;
  }
  static std::uint32_t TakeSlot();
  static void ReleaseSlot(std::uint32_t slot);
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // A level holds tens of thousands: they come from the block pool, side by side.
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { BlockPool::Free(block, size); }

  const std::string& name() const { return _name->text; }
  void SetName(std::string name);
  const std::string& tag() const { return *_tag; }
  // Tags are few ("Player", "Enemy", "Coins"...): interned, so equal tags are the same address.
  void SetTag(std::string_view tag) { _tag = &Interned(tag); }
  bool CompareTag(std::string_view tag) const { return *_tag == tag; }
  int layer() const { return _layer; }  // index into the scene's layer names (at most 32 of them)
  void SetLayer(int layer) { _layer = static_cast<std::uint8_t>(layer); }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene& scene() const { return *_scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Activating runs Awake/OnEnable (and later Start) for the subtree that becomes active;
  // deactivating runs OnDisable and stops the subtree's routines.
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyed; }
  std::uint64_t id() const { return _id; }
  // Tells weak references whether the object lives. Its slot is taken on first request: most
  // objects are never watched.
  AliveWatch Watch() const;

  // Adds a component. In a live scene it gets Awake/OnEnable at once when the object is
  // active; the loader adds components before the scene starts and runs the moments itself.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    Component::StampClass<T>(*c);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
  }
  Component& AttachComponent(std::unique_ptr<Component> component);
  // Room for `count` components in all, made at once: a builder that knows how many an object
  // gets saves the list's growing (and the memory a grown list leaves unused).
  void ReserveComponents(std::size_t count) { _components.reserve(count); }

  template <class T>
  T* GetComponent() const {
    if (!MayHave<T>()) return nullptr;
    for (const auto& c : _components)
      if (auto* t = CastTo<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    if (!MayHave<T>()) return out;
    for (const auto& c : _components)
      if (auto* t = CastTo<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // False only when no component of T is attached: for a final class, from the mask of the
  // final classes attached (a bit stays set after its component goes: that costs only a walk).
  template <class T>
  bool MayHave() const {
    if constexpr (kFinalClassBit<T> != 0) return (_finalClasses & kFinalClassBit<T>) != 0;
    else return true;
  }
  // A class nothing derives from is its object's exact type or not at all: a type compare,
  // where a dynamic_cast that fails walks every base of the component asked.
  // The root of a marked kind (the widgets) is a bit on the component, once its maker set it.
  template <class T>
  static T* CastTo(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else if constexpr (kIsKindRoot<T>) {
      if (c->_kindKnown) return c->_ofKind ? static_cast<T*>(c) : nullptr;
      return dynamic_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;  // registry name, bases too
  // Changes whenever a component is attached or destroyed: a cached GetComponent result is
  // good while this stays the same.
  std::uint32_t componentsVersion() const { return _componentsVersion; }
  using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return _components; }

  // Animators keep the frame they last showed while nothing they draw into can have changed.
  // One that draws on this object marks it; a component attached to a marked object, or a
  // sprite written into a marked renderer by anything but its animator, moves the count on,
  // and every animator then looks at its object again.
  void MarkDrawnByAnimator() { _drawnByAnimator = true; }
  static std::uint64_t animatedDrawingChanges() { return s_animatedDrawingChanges; }
  static void CountAnimatedDrawingChange() { ++s_animatedDrawingChanges; }
  // Tells every component here that a renderer's picture changed (Component::OnPictureChanged).
  void TellPictureChanged();
  // A renderer goes live here: a sleeping animator on this object draws into it now. Nobody is
  // told while no animated drawing changed since the last renderer went live anywhere.
  void TellRendererWentLive();

  // The path of names from the scene root, "Parent/Child".
  std::string Path() const;

 private:
  friend class Scene;
  void ForgetWatches() const;  // on destruction: every watch reads dead
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform.children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  Scene* _scene;
  // Names are shared: the copies of a prefab all carry the few names it has. Each name is
  // kept once, with the number of objects that carry it, and goes with the last of them.
  const HeldText* _name;  // held while the object lives (InternedString.h)
  const std::string* _tag;  // interned
  Transform _transform;
  ComponentList _components;
  std::uint32_t _id = 0;  // in 32 bits: room for four billion spawns in one scene
  std::uint32_t _componentsVersion = 0;
  std::uint8_t _layer = 0;
  // Flags as bits: a level holds tens of thousands of objects.
  bool _activeSelf : 1 = true;
  bool _activeInHierarchy : 1 = false;  // set by the scene when the object enters the live tree
  bool _destroyed : 1 = false;
  bool _destroyQueued : 1 = false;
  bool _live : 1 = false;  // part of the running scene (moments dispatched)
  bool _drawnByAnimator : 1 = false;
  std::uint8_t _finalClasses = 0;   // the bits of its components' final classes (MayHave)
  // Which components have trigger moments, by index (components are never taken out of the
  // list before their object goes); the last bit stands for that index and every later one.
  std::uint32_t _triggerHearers = 0;
  static constexpr std::size_t kLastHearerBit = 31;
  // The place of the first component at or after `from` that may hear trigger moments, or the
  // number of components when none does.
  std::size_t NextTriggerHearer(std::size_t from) const {
    if (from >= kLastHearerBit) return (_triggerHearers >> kLastHearerBit) ? from : _components.size();
    const std::uint32_t ahead = _triggerHearers & (~0u << from);
    return ahead ? std::min(static_cast<std::size_t>(std::countr_zero(ahead)), _components.size()) : _components.size();
  }
  mutable std::uint32_t _aliveSlot = 0;  // in the table of lives, 0 while unwatched
  static inline std::uint64_t s_animatedDrawingChanges = 0;
};

// Component lookups that forward to the object.
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return _gameObject->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return _gameObject->GetComponentsInChildren<T>(inc); }

// A reference that reads as null once its object is destroyed (spawned copies, arrows,
// bullets: anything that may go away while someone still points at it).
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) { Reset(target); }  // NOLINT: implicit from a pointer on purpose
  void Reset(T* target) {
    _target = target;
    _alive = target ? OwnerOf(target)->Watch() : AliveWatch();
  }
  T* get() const { return _target && _alive.alive() ? _target : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  static const GameObject* OwnerOf(const GameObject* g) { return g; }
  static const GameObject* OwnerOf(const Component* c) { return &c->gameObject(); }
  static const GameObject* OwnerOf(const Transform* t) { return &t->gameObject(); }
  T* _target = nullptr;
  AliveWatch _alive;
};

}  // namespace ek
