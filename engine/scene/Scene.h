#pragma once
// Scene: owns its objects and is the one dispatcher of the component moments. The order is
// written down here and nowhere else:
//   going live (load or spawn): Awake for every component of the subtree that is active,
//     then OnEnable for every enabled one, then Start for each before its first step;
//   a frame (see Engine::Frame): FixedUpdate + systems per physics step, Update, due routines
//     and delayed calls, LateUpdate, the destruction sweep.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace ek {

class SceneManager;
class Services;
class RoutineRunner;
class DelayedCalls;

// A per-scene service that takes part in the frame (physics, drawing lists...).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void FixedStep(float /*dt*/) {}  // after every FixedUpdate pass
  virtual void BeforeUpdate() {}           // at the start of every Update pass
  virtual void LateFrame() {}              // after LateUpdate, before the destruction sweep
};

class Scene {
  friend struct SceneTestAccess;  // lets tests reach the edges of the live numbering
  friend class SceneManager;      // tells a scene it runs under it

 public:
  Scene(Services& services, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Services& services() const { return _services; }
  // The manager running this scene: null until one adopts or activates it (a scene built in
  // code that has not begun).
  SceneManager* manager() const { return _manager; }
  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }

  // Layers by name; index 0 is "Default".
  const std::vector<std::string>& layers() const { return _layers; }
  void SetLayers(std::vector<std::string> layers);
  int LayerIndex(std::string_view name) const;  // -1 when unknown

  // Which layers collide: every layer with every layer, unless the scene file lists the pairs
  // that don't. The physics world builds its colliders' filters from this.
  void IgnoreLayerCollision(int a, int b);
  bool LayersCollide(int a, int b) const;
  bool AllLayersCollide() const { return _allCollide; }

  // The world's gravity in units per second squared; the scene file may set it.
  Vec2 gravity() const { return _gravity; }
  void SetGravity(Vec2 gravity) { _gravity = gravity; }

  // Transforms that asked to tell when written (Transform::SetTellsWhenWritten) and were,
  // each once since the last taking. A pointer may outlive its object: the taker looks it up
  // among what it asked for before reading it.
  void TransformWritten(Transform& t) { _writtenTransforms.push_back(&t); }
  void TakeWrittenTransforms(std::vector<Transform*>& into) {
    into.clear();
    into.swap(_writtenTransforms);
  }

  // Creates an object that is not live yet: fill it, then GoLive() it (or its root).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Brings an object tree into the scene: moments run for the part that is active.
  void GoLive(GameObject& root);
  // Starts the scene: every root goes live together (Awake for all, then OnEnable for all).
  void Begin();
  bool begun() const { return _begun; }
  bool tearingDown() const { return _tearingDown; }  // the scene is being unloaded

  // Marks for destruction at the end of the frame (or after `delay` seconds of game time).
  void Destroy(GameObject& object, float delay = 0);

  // Lookups over live, non-destroyed objects.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  GameObject* FindByPath(std::string_view path) const;  // "A/B", from a root
  std::vector<GameObject*> roots() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : _objects) {
      if (o->IsDestroyed() || !o->_live || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Per-scene systems, created on first use.
  template <class T>
  T& System() {
    for (auto& s : _systems)
      if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
    _systems.push_back({std::type_index(typeid(T)), std::make_unique<T>(*this)});
    return static_cast<T&>(*_systems.back().system);
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : _systems)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  // Frame phases, run by Engine::Frame in this order.
  void FlushStarts();
  void FixedStep(float dt);
  void UpdateAll();
  void RunDue();
  void LateUpdateAll();
  void SweepDestroyed();

  // Trigger moments for every component of `self`'s object (physics calls these after a step).
  void SendTriggerEnter(GameObject& self, Collider2D& other);
  void SendTriggerExit(GameObject& self, Collider2D& other);

  RoutineRunner& routines() { return *_routines; }
  DelayedCalls& delayedCalls() { return *_delayed; }

  // Called by GameObject and Component.
  void OnSetActive(GameObject& object, bool active);
  void OnSetEnabled(Component& component, bool enabled);
  void OnComponentAdded(Component& component);
  void OnUpdateAsleep(Component& component, bool asleep);
  // Whether an Update pass is running that has yet to reach `component`'s place in its order.
  bool UpdatePassYetToReach(const Component& component) const;

 private:
  void CollectBecomingActive(GameObject& object, bool parentActive, std::vector<GameObject*>& out);
  void CollectBecomingInactive(GameObject& object, std::vector<GameObject*>& out);
  void Activate(const std::vector<GameObject*>& objects);
  void Deactivate(const std::vector<GameObject*>& objects);
  void Enable(Component& c);
  void Disable(Component& c);
  void QueueStart(Component& c);
  void RefreshRunnable(Component& c);
  void DestroyNow(GameObject& object);
  void AddLive(Component& c);
  template <class F> void ForEachRunnable(std::vector<Component*>& list, F&& f, std::size_t* cursor = nullptr);
  template <class Call> void ForEachTriggerHearer(GameObject& self, Call&& call);
  void DropSleepingUpdaters();
  void RenumberLiveOrder();

  Services& _services;
  SceneManager* _manager = nullptr;
  std::string _name;
  int _buildIndex;
  std::vector<std::string> _layers{"Default"};
  Vec2 _gravity{0, -9.81f};
  std::array<std::uint32_t, 32> _collisionMasks = MakeFullMasks();  // bit j of entry i: i meets j
  bool _allCollide = true;
  static std::array<std::uint32_t, 32> MakeFullMasks() {
    std::array<std::uint32_t, 32> m{};
    m.fill(~0u);
    return m;
  }
  std::vector<std::unique_ptr<GameObject>> _objects;
  // The live components whose class overrides that moment, in the order of going live.
  std::vector<Component*> _fixedUpdaters, _updaters, _lateUpdaters;
  std::uint32_t _nextLiveOrder = 1;
  std::size_t _updateCursor = 0;  // the Update pass's place in _updaters while it runs
  bool _updating = false;
  bool _updatersAsleep = false;  // some in _updaters sleep: the next pass leaves them out
  std::vector<Component*> _pendingStart;
  std::vector<Transform*> _writtenTransforms;
  std::vector<GameObject*> _toDestroy;
  struct DelayedDestroy { GameObject* object; AliveWatch alive; double at; };
  std::vector<DelayedDestroy> _delayedDestroy;
  struct SystemSlot { std::type_index type; std::unique_ptr<SceneSystem> system; };
  std::vector<SystemSlot> _systems;
  std::unique_ptr<RoutineRunner> _routines;
  std::unique_ptr<DelayedCalls> _delayed;
  std::uint32_t _nextId = 1;
  bool _begun = false;
  bool _tearingDown = false;
  // Destroyed objects still in the lists: they get no moments and no lookup finds them; they
  // are removed in one pass once they are many enough, so a frame that ends one arrow does
  // not walk every object of the level.
  std::size_t _destroyedAwaitingRemoval = 0;
};

}  // namespace ek
