#include "engine/scene/Scene.h"

#include <algorithm>
#include <limits>

#include "engine/scene/DelayedCalls.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/services/Services.h"

namespace ek {

// How many places ahead a walk over a long list asks for what it will read.
constexpr std::size_t kPrefetchAhead = 8;

Scene::Scene(Services& services, std::string name, int buildIndex)
    : _services(services), _name(std::move(name)), _buildIndex(buildIndex),
      _routines(std::make_unique<RoutineRunner>()), _delayed(std::make_unique<DelayedCalls>()) {}

Scene::~Scene() {
  // Unloading: every live object leaves, with OnDisable and OnDestroy, before anything is freed.
  _tearingDown = true;
  for (GameObject* root : roots()) DestroyNow(*root);
  _routines->StopAll();
  _systems.clear();
  _objects.clear();
}

void Scene::SetLayers(std::vector<std::string> layers) {
  _layers = std::move(layers);
  if (_layers.empty() || _layers.front() != "Default") _layers.insert(_layers.begin(), "Default");
}

void Scene::IgnoreLayerCollision(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  _collisionMasks[static_cast<std::size_t>(a)] &= ~(1u << b);
  _collisionMasks[static_cast<std::size_t>(b)] &= ~(1u << a);
  _allCollide = false;
}

bool Scene::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (_collisionMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

int Scene::LayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < _layers.size(); ++i)
    if (_layers[i] == name) return static_cast<int>(i);
  return -1;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *_objects.back();
  object._id = _nextId++;
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : _objects)
    if (!o->transform().parent() && !o->IsDestroyed()) out.push_back(o.get());
  return out;
}

// ---- going live and (de)activation ------------------------------------------------------

void Scene::Begin() {
  _begun = true;
  std::vector<GameObject*> becoming;
  becoming.reserve(_objects.size());
  // One walk over the objects: a level's thousands do not stay in the cache between walks.
  for (const auto& o : _objects) {
    if (!o->_live && !o->transform().parent() && !o->IsDestroyed()) CollectBecomingActive(*o, true, becoming);
    o->_live = true;
  }
  Activate(becoming);
}

void Scene::GoLive(GameObject& root) {
  if (!_begun) return;  // Begin() will bring it in with the rest
  std::vector<GameObject*> becoming;
  Transform* parent = root.transform().parent();
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  CollectBecomingActive(root, parentActive, becoming);
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()._live = true;
    for (Transform* c : t->children()) stack.push_back(c);
  }
  Activate(becoming);
}

// Objects of the subtree that turn active in the hierarchy, parents before children.
void Scene::CollectBecomingActive(GameObject& object, bool parentActive, std::vector<GameObject*>& out) {
  if (!parentActive || !object._activeSelf || object._activeInHierarchy || object._destroyed) return;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectBecomingActive(child->gameObject(), true, out);
}

void Scene::CollectBecomingInactive(GameObject& object, std::vector<GameObject*>& out) {
  if (!object._activeInHierarchy) return;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectBecomingInactive(child->gameObject(), out);
}

void Scene::Activate(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) o->_activeInHierarchy = true;
  // A level's objects, their lists and their components lie far apart in memory: each walk
  // asks for an object's list, then for its components, some objects ahead.
  const auto fetchAhead = [&objects](std::size_t at) {
    if (at + 2 * kPrefetchAhead < objects.size()) __builtin_prefetch(&objects[at + 2 * kPrefetchAhead]->_components);
    if (at + kPrefetchAhead < objects.size()) __builtin_prefetch(objects[at + kPrefetchAhead]->_components.data());
    if (at + kPrefetchAhead / 2 < objects.size())
      for (const auto& c : objects[at + kPrefetchAhead / 2]->_components) __builtin_prefetch(c.get());
  };
  // Awake for all first, so that every OnEnable finds its neighbours awake.
  for (std::size_t at = 0; at < objects.size(); ++at) {
    fetchAhead(at);
    GameObject* o = objects[at];
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (c._awoken || c._destroyed) continue;
      c._awoken = true;
      AddLive(c);  // once: a component is awoken only once
      c.Awake();
    }
  }
  for (std::size_t at = 0; at < objects.size(); ++at) {
    fetchAhead(at);
    GameObject* o = objects[at];
    if (!o->_activeInHierarchy) continue;  // an Awake switched it off again
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (c._enabled && !c._destroyed) Enable(c);
    }
  }
}

void Scene::Deactivate(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) o->_activeInHierarchy = false;
  for (GameObject* o : objects) {
    for (std::size_t i = 0; i < o->_components.size(); ++i) Disable(*o->_components[i]);
    _routines->StopAllOf(*o);
  }
}

void Scene::Enable(Component& c) {
  if (c._onEnabled || !c._awoken || !c.gameObject()._activeInHierarchy) return;
  c._onEnabled = true;
  c.OnEnable();
  if (!c._started) QueueStart(c);
  RefreshRunnable(c);
}

void Scene::Disable(Component& c) {
  if (!c._onEnabled) return;
  c._onEnabled = false;
  RefreshRunnable(c);
  c.OnDisable();
}

void Scene::QueueStart(Component& c) {
  if (c._queuedStart) return;
  c._queuedStart = true;
  _pendingStart.push_back(&c);
}

void Scene::RefreshRunnable(Component& c) {
  c._runnable = c._started && c._onEnabled && !c._destroyed && c.gameObject()._activeInHierarchy;
}

void Scene::OnSetActive(GameObject& object, bool active) {
  if (!object._live || _tearingDown) return;
  if (active) {
    Transform* parent = object.transform().parent();
    std::vector<GameObject*> becoming;
    CollectBecomingActive(object, !parent || parent->gameObject()._activeInHierarchy, becoming);
    Activate(becoming);
  } else {
    std::vector<GameObject*> leaving;
    CollectBecomingInactive(object, leaving);
    Deactivate(leaving);
  }
}

void Scene::OnSetEnabled(Component& c, bool enabled) {
  if (!c.gameObject()._live || c._destroyed) return;
  if (enabled) Enable(c);
  else Disable(c);
}

void Scene::OnComponentAdded(Component& c) {
  GameObject& o = c.gameObject();
  if (!o._live || !o._activeInHierarchy) return;
  c._awoken = true;
  AddLive(c);
  c.Awake();
  if (c._enabled) Enable(c);
}

// ---- the frame --------------------------------------------------------------------------

void Scene::FlushStarts() {
  // A Start may spawn objects whose Start must also run before the first step.
  while (!_pendingStart.empty()) {
    std::vector<Component*> batch;
    batch.swap(_pendingStart);
    for (Component* c : batch) {
      c->_queuedStart = false;
      if (c->_started || c->_destroyed || !c->_onEnabled) continue;  // re-queued when enabled again
      c->_started = true;
      c->Start();
      RefreshRunnable(*c);
    }
  }
}

void Scene::AddLive(Component& c) {
  if (_nextLiveOrder == std::numeric_limits<std::uint32_t>::max()) RenumberLiveOrder();
  c._liveOrder = _nextLiveOrder++;
  if (c._frameMoments & kFixedUpdateMoment) _fixedUpdaters.push_back(&c);
  if (c._frameMoments & kUpdateMoment) {
    _updaters.push_back(&c);
    c._inUpdaters = true;
    _updatersAsleep = _updatersAsleep || c._updateAsleep;
  }
  if (c._frameMoments & kLateUpdateMoment) _lateUpdaters.push_back(&c);
}

// A scene that has run for weeks of spawning runs out of numbers: they start again from 1 in
// the order they stand for. Every component that went live (awoken) and is not yet freed has a
// number; the renumbering is rare enough to sort them.
void Scene::RenumberLiveOrder() {
  std::vector<Component*> live;
  for (const auto& o : _objects)
    for (const auto& c : o->_components)
      if (c->_awoken) live.push_back(c.get());
  std::sort(live.begin(), live.end(), [](const Component* a, const Component* b) { return a->_liveOrder < b->_liveOrder; });
  _nextLiveOrder = 1;
  for (Component* c : live) c->_liveOrder = _nextLiveOrder++;
}

// A component that wakes goes back to its place by the order of going live, so the pass
// calls it exactly when it would have called it had it never slept.
void Scene::OnUpdateAsleep(Component& c, bool asleep) {
  if (asleep) {
    _updatersAsleep = _updatersAsleep || c._inUpdaters;
    return;
  }
  if (c._inUpdaters || !c._awoken || c._destroyed || !(c._frameMoments & kUpdateMoment)) return;
  const auto at = std::lower_bound(_updaters.begin(), _updaters.end(), c._liveOrder,
                                   [](const Component* u, std::uint32_t order) { return u->_liveOrder < order; });
  const auto index = static_cast<std::size_t>(at - _updaters.begin());
  _updaters.insert(at, &c);
  c._inUpdaters = true;
  // Before the running pass's place: the pass has gone by it, and must not meet itself again.
  if (_updating && index <= _updateCursor) ++_updateCursor;
}

bool Scene::UpdatePassYetToReach(const Component& c) const {
  return _updating && _updateCursor < _updaters.size() && _updaters[_updateCursor]->_liveOrder < c._liveOrder;
}

void Scene::DropSleepingUpdaters() {
  if (!_updatersAsleep) return;
  _updatersAsleep = false;
  std::erase_if(_updaters, [](Component* c) {
    if (!c->_updateAsleep) return false;
    c->_inUpdaters = false;
    return true;
  });
}

template <class F>
void Scene::ForEachRunnable(std::vector<Component*>& list, F&& f, std::size_t* cursor) {
  // Index loop: components added meanwhile are appended and wait for their Start.
  std::size_t local = 0;
  std::size_t& i = cursor ? *cursor : local;
  for (i = 0; i < list.size(); ++i) {
    // A long list is spread over memory: fetching a few ahead hides most of the wait. Most
    // moments read their object's transform too: it is asked for once the component has come.
    if (i + kPrefetchAhead < list.size()) __builtin_prefetch(list[i + kPrefetchAhead]);
    if (i + kPrefetchAhead / 2 < list.size()) __builtin_prefetch(&list[i + kPrefetchAhead / 2]->gameObject().transform());
    Component* c = list[i];
    if (c->_runnable) f(*c);
  }
}

void Scene::FixedStep(float dt) {
  FlushStarts();
  ForEachRunnable(_fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].system->FixedStep(dt);
}

void Scene::UpdateAll() {
  FlushStarts();
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].system->BeforeUpdate();
  DropSleepingUpdaters();
  _updating = true;
  ForEachRunnable(_updaters, [](Component& c) { c.Update(); }, &_updateCursor);
  _updating = false;
}

void Scene::RunDue() {
  const Time& t = _services.time;
  _routines->ResumeDue(t.time, t.frameCount);
  _delayed->RunDue(t.time, t.frameCount);
  for (auto& d : _delayedDestroy) {
    if (d.object && t.time + 1e-6 >= d.at) {
      if (d.alive.alive()) Destroy(*d.object);
      d.object = nullptr;
    }
  }
  std::erase_if(_delayedDestroy, [](const DelayedDestroy& d) { return d.object == nullptr; });
}

void Scene::LateUpdateAll() {
  FlushStarts();
  ForEachRunnable(_lateUpdaters, [](Component& c) { c.LateUpdate(); });
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].system->LateFrame();
}

// Only the components whose class has trigger moments are read: an object's components are
// blocks of their own, and most of them (its sprite, its animator, its sounds) hear none.
template <class Call>
void Scene::ForEachTriggerHearer(GameObject& self, Call&& call) {
  for (std::size_t i = self.NextTriggerHearer(0); i < self._components.size(); i = self.NextTriggerHearer(i + 1))
    __builtin_prefetch(self._components[i].get());
  // Asked again at each step: a listener that a call adds hears the same moment.
  for (std::size_t i = self.NextTriggerHearer(0); i < self._components.size(); i = self.NextTriggerHearer(i + 1))
    call(*self._components[i]);
}

void Scene::SendTriggerEnter(GameObject& self, Collider2D& other) {
  if (!self._triggerHearers || !self._activeInHierarchy || self._destroyed) return;
  ForEachTriggerHearer(self, [&other](Component& c) {
    if ((c._frameMoments & kTriggerEnterMoment) && c._awoken && !c._destroyed) c.OnTriggerEnter(other);
  });
}

void Scene::SendTriggerExit(GameObject& self, Collider2D& other) {
  if (!self._triggerHearers || self._destroyed) return;
  ForEachTriggerHearer(self, [&other](Component& c) {
    if ((c._frameMoments & kTriggerExitMoment) && c._awoken && !c._destroyed) c.OnTriggerExit(other);
  });
}

// ---- destruction ------------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delay) {
  if (object._destroyed || object._destroyQueued) return;
  if (delay > 0) {
    _delayedDestroy.push_back({&object, object.Watch(), _services.time.time + delay});
    return;
  }
  object._destroyQueued = true;
  _toDestroy.push_back(&object);
}

// Destroyed objects wait in the lists until there are this many, or an eighth of all objects
// when that is more: removing them walks every list once, so its cost is spread over them.
// Never more than the largest batch, though: in a level of tens of thousands, a stream of
// arrows and sparks would otherwise hold megabytes of the dead.
constexpr std::size_t kRemovalBatch = 64;
constexpr std::size_t kLargestRemovalBatch = 1024;

void Scene::SweepDestroyed() {
  while (!_toDestroy.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(_toDestroy);
    for (GameObject* o : batch)
      if (!o->_destroyed) DestroyNow(*o);  // an OnDestroy may destroy more: next round
  }
  if (_destroyedAwaitingRemoval >= std::clamp(_objects.size() / 8, kRemovalBatch, kLargestRemovalBatch)) {
    _delayed->DropDestroyed();  // before the objects their calls point at are freed
    const auto destroyed = [](Component* c) { return c->_destroyed; };
    std::erase_if(_fixedUpdaters, destroyed);
    std::erase_if(_updaters, destroyed);
    std::erase_if(_lateUpdaters, destroyed);
    std::erase_if(_pendingStart, [](Component* c) { return c->_destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
    _destroyedAwaitingRemoval = 0;
  }
}

void Scene::DestroyNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  std::vector<GameObject*> leaving;
  CollectBecomingInactive(root, leaving);
  Deactivate(leaving);
  for (GameObject* o : subtree) {
    for (auto& c : o->_components) {
      if (c->_destroyed) continue;
      c->_destroyed = true;
      c->_runnable = false;
      ++o->_componentsVersion;
      if (c->_awoken) c->OnDestroy();
    }
    _routines->StopAllOf(*o);
    o->_destroyed = true;
    o->ForgetWatches();
  }
  root.transform().DetachFromParent();
  _destroyedAwaitingRemoval += subtree.size();
}

// ---- lookups ----------------------------------------------------------------------------

// Tags are interned: an object has the tag when it points at the kept copy.
GameObject* Scene::FindWithTag(std::string_view tag) const {
  const std::string* wanted = FindInterned(tag);
  if (!wanted) return nullptr;
  for (const auto& o : _objects)
    if (o->_tag == wanted && o->_live && !o->_destroyed && o->_activeInHierarchy) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  const std::string* wanted = FindInterned(tag);
  if (!wanted) return out;
  for (const auto& o : _objects)
    if (o->_tag == wanted && o->_live && !o->_destroyed && o->_activeInHierarchy) out.push_back(o.get());
  return out;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots()) {
    if (root->name() != first) continue;
    Transform* t = &root->transform();
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    while (t && !rest.empty()) {
      const auto s = rest.find('/');
      t = t->Find(rest.substr(0, s));
      rest = s == std::string_view::npos ? std::string_view() : rest.substr(s + 1);
    }
    if (t) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace ek
