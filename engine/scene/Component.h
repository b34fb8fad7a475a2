#pragma once
// Component: the unit of behaviour attached to a GameObject. The engine calls its moments in
// one fixed order (see Scene): Awake on creation, OnEnable on becoming active, Start once
// before its first step, then FixedUpdate/Update/LateUpdate, trigger moments, OnDisable on
// becoming inactive and OnDestroy on destruction. A component never calls another's moments.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/compat/BlockPool.h"
#include "engine/scene/Routine.h"

namespace ek {

class GameObject;
class Transform;
class Scene;
class Services;
class Collider2D;
struct Time;
struct Prefab;
class Registry;
template <class T> class ClassBuilder;

// Declares the registry name of a component class. Put it first in the class body.
#define EK_COMPONENT(ClassName)                                         \
  friend class ::ek::Registry;                                          \
                                                                        \
 public:                                                                \
  static constexpr const char* StaticTypeName() { return #ClassName; } \
  const char* TypeName() const override {                              \
    static_assert(alignof(ClassName) <= ::ek::BlockPool::kAlign,        \
                  "components come from the block pool (8-byte blocks)"); \
    return #ClassName;                                                  \
  }                                                                     \
                                                                        \
 private:

// The frame moments a component class overrides. The scene calls only these, so the many
// components that have no per-frame work (bodies, colliders, sprites) cost nothing per frame.
// (The name stays for all of them; trigger moments are in it too.)
enum FrameMoment : std::uint8_t {
  kFixedUpdateMoment = 1,
  kUpdateMoment = 2,
  kLateUpdateMoment = 4,
  kAllFrameMoments = 7,
  // The trigger moments, likewise: an object none of whose components hears them is skipped.
  kTriggerEnterMoment = 8,
  kTriggerExitMoment = 16,
  kTriggerMoments = kTriggerEnterMoment | kTriggerExitMoment,
  kAllMoments = kAllFrameMoments | kTriggerMoments,  // a class the engine cannot see into
};
template <class T>
constexpr std::uint8_t FrameMomentsOf();
template <class T>
constexpr std::uint8_t FinalClassBitOf();

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const char* TypeName() const = 0;

  // Components are many and small: they come from the block pool.
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { BlockPool::Free(block, size); }

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Scene& scene() const;
  Services& services() const;  // what the running game offers its components
  Time& time() const;  // the running game's clocks

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return _destroyed; }

  // Components on this object (T may be a base class).
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Timed routines; see Routine.h.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls of this component's registered operation `operation` after `delay` seconds
  // of game time. Each call made runs once; none runs after the object is destroyed.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float delay, float interval);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;

  // Spawns a copy of a template; the copy gets Awake/OnEnable at once and Start before its
  // first step.
  GameObject* Instantiate(const Prefab& prefab, Vec3 position, Vec3 eulerAngles, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  // Marks an object for destruction at the end of this frame (or after `delay` seconds).
  void Destroy(GameObject* object, float delay = 0);

  // Moments.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnTriggerExit(Collider2D& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The picture a renderer of this object draws was written by something other than what
  // animates it, or a renderer went live here: a component that draws into it (an animator)
  // takes it up again at once. Told through GameObject::TellPictureChanged.
  virtual void OnPictureChanged() {}

 protected:
  Component() = default;
  // An Update with nothing to do until something happens (an idle effect) may sleep: the
  // scene stops calling it until it wakes, in its place in the order. Only Update sleeps.
  void SetUpdateAsleep(bool asleep);

 private:
  friend class Scene;
  friend class GameObject;
  friend class Registry;
  // Writes on a component what its class says of all of them: the moments it has and its
  // final-class bit. Every maker (AddComponent, the registry's) calls it on what it makes.
  template <class T>
  static void StampClass(Component& c);

  GameObject* _gameObject = nullptr;
  // Flags as bits: a level holds many thousands of components.
  std::uint8_t _frameMoments = kAllMoments;
  bool _enabled : 1 = true;
  bool _awoken : 1 = false;     // Awake has run
  bool _onEnabled : 1 = false;  // OnEnable ran and OnDisable has not yet
  bool _started : 1 = false;    // Start has run
  bool _queuedStart : 1 = false;
  bool _destroyed : 1 = false;
  bool _runnable : 1 = false;   // started, enabled and active in the hierarchy: gets frame steps
  bool _updateAsleep : 1 = false;
  bool _inUpdaters : 1 = false;  // in the scene's list of Update receivers
  // Whether it is of the one kind a base class may mark (see kMarksKind), once its maker says.
  bool _kindKnown : 1 = false;
  bool _ofKind : 1 = false;
  // The bit its class sets in its object's mask of final classes (see GameObject::GetComponent):
  // every bit until its maker, who knows the class, says which.
  std::uint8_t _finalClassBit = 0xFF;
  std::uint32_t _liveOrder = 0;  // the scene's order of going live: the order of the moments
};

// A moment counts as overridden unless `&T::Moment` is visibly Component's own (an override
// declared private cannot be seen from here, and is called).
template <class T>
constexpr std::uint8_t FrameMomentsOf() {
  std::uint8_t m = 0;
  if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) m |= kFixedUpdateMoment;
  if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) m |= kUpdateMoment;
  if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) m |= kLateUpdateMoment;
  if constexpr (!requires { { &T::OnTriggerEnter } -> std::same_as<void (Component::*)(Collider2D&)>; })
    m |= kTriggerEnterMoment;
  if constexpr (!requires { { &T::OnTriggerExit } -> std::same_as<void (Component::*)(Collider2D&)>; })
    m |= kTriggerExitMoment;
  return m;
}

// A class nothing derives from sets one of eight bits, chosen by its name, in the mask of the
// object it is attached to; any other class none. An object whose mask lacks a final class's bit
// has no such component, and its components need not be read to say so.
template <class T>
constexpr std::uint8_t FinalClassBitOf() {
  if constexpr (!std::is_final_v<T> || !requires { T::StaticTypeName(); }) {
    return 0;
  } else {
    std::uint32_t hash = 2166136261u;
    for (const char* p = T::StaticTypeName(); *p; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    return static_cast<std::uint8_t>(1u << (hash % 8));
  }
}
// The same as a constant, so no maker or lookup ever hashes a name while the game runs.
template <class T>
inline constexpr std::uint8_t kFinalClassBit = FinalClassBitOf<T>();

// A base class that much code looks for among an object's components and that many classes
// derive from (the widgets) may mark its kind, `static constexpr bool kMarksKind = true` with
// `using KindRoot = ThatClass`: every component made of it is stamped, and the look for that
// class is a bit instead of a dynamic_cast that walks every base of every component asked.
// One kind only: it is a bit of every component.
template <class T>
constexpr bool kOfMarkedKind = requires { T::kMarksKind; };
template <class T>
constexpr bool kIsKindRoot = [] {
  if constexpr (requires { typename T::KindRoot; }) return std::is_same_v<T, typename T::KindRoot>;
  else return false;
}();

template <class T>
void Component::StampClass(Component& c) {
  c._frameMoments = FrameMomentsOf<T>();
  c._finalClassBit = kFinalClassBit<T>;
  c._kindKnown = true;
  c._ofKind = kOfMarkedKind<T>;
}

}  // namespace ek
