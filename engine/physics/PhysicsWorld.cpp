#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/base/Time.h"
#include "engine/physics/ContactRules.h"
#include "engine/physics/OwnedRecords.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/scene/GameObject.h"

namespace ek {

namespace {

constexpr float kMinHalfExtent = 0.005f;  // Box2D needs a little area to build a polygon
constexpr float kMinMass = 1e-4f;
// A kinematic body that code moves by more than this in one step jumps there instead of
// sweeping at a huge speed that would fling whatever rides it.
constexpr float kMaxDrivenStep = 2.0f;
constexpr float kPi = 3.14159265358979323846f;

b2BodyType ToB2Type(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

// Components waiting to enter the world, in the order they asked; adding and removing are
// cheap, as a level load queues thousands. Each component keeps its place in the queue, so
// no set is needed to tell whether it waits; a removed one leaves a hole that Take skips
// (its object may be gone by then).
template <class T>
class PendingList {
 public:
  void Add(T* item) {
    if (Holds(item)) return;
    item->pendingSlot() = static_cast<std::uint32_t>(_order.size());
    _order.push_back(item);
    ++_count;
  }
  void Remove(T* item) {
    if (!Holds(item)) return;
    _order[item->pendingSlot()] = nullptr;
    item->pendingSlot() = kNotQueued;
    --_count;
  }
  bool empty() const { return _count == 0; }
  // Every member in order; the list is empty afterwards. The queue itself is handed out, so
  // the room a level's load took goes with it instead of staying for the frames after.
  std::vector<T*> Take() {
    std::vector<T*> out;
    out.swap(_order);
    std::erase(out, nullptr);
    for (T* item : out) item->pendingSlot() = kNotQueued;
    _count = 0;
    return out;
  }

 private:
  static constexpr std::uint32_t kNotQueued = ~std::uint32_t{0};
  bool Holds(T* item) const {
    const std::uint32_t slot = item->pendingSlot();
    return slot < _order.size() && _order[slot] == item;
  }
  std::vector<T*> _order;
  std::size_t _count = 0;
};

class JointWatcher : public b2DestructionListener {
 public:
  std::vector<HingeJoint::Impl*> lost;  // joints Box2D removed with one of their bodies
  void SayGoodbye(b2Joint* joint) override {
    auto* impl = reinterpret_cast<HingeJoint::Impl*>(joint->GetUserData().pointer);
    if (impl) {
      impl->joint = nullptr;
      lost.push_back(impl);
    }
  }
  void SayGoodbye(b2Fixture*) override {}
};

class FixtureCollector : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

// Box2D keeps layers apart through 16 category bits: each of the first 16 layers has one,
// later layers have all of them (they collide with everything) and a layer's mask holds the
// bits of the layers it meets.
constexpr int kFilterLayers = 16;

b2Filter FilterOf(const Scene& scene, int layer) {
  b2Filter f;
  if (scene.AllLayersCollide()) return f;  // Box2D's own default: everything meets
  if (layer < 0 || layer >= kFilterLayers) {
    f.categoryBits = 0xFFFF;
    f.maskBits = 0xFFFF;
    return f;
  }
  f.categoryBits = static_cast<std::uint16_t>(1u << layer);
  std::uint16_t mask = 0;
  for (int other = 0; other < kFilterLayers; ++other)
    if (scene.LayersCollide(layer, other)) mask = static_cast<std::uint16_t>(mask | (1u << other));
  f.maskBits = mask;
  return f;
}

std::uint64_t CreationOrder(const Collider2D& c) {
  const auto& comps = c.gameObject().components();
  std::uint64_t index = 0;
  for (; index < comps.size(); ++index)
    if (comps[index].get() == &c) break;
  return (c.gameObject().id() << 16) | index;
}

}  // namespace

struct PhysicsWorld::State {
  explicit State(Scene& s) : scene(s), pairs(s), rules(pairs), world(ToB2(s.gravity())) {
    world.SetContactListener(&rules);
    world.SetContactFilter(&rules);
    world.SetDestructionListener(&watcher);
    // A static trigger that code moves must still notice a resting player: nothing sleeps.
    world.SetAllowSleeping(false);
    b2BodyDef def;
    anchor = world.CreateBody(&def);
  }

  Scene& scene;
  TriggerPairs pairs;  // the listeners come before the world: they outlive every use of them
  ContactRules rules;
  JointWatcher watcher;
  b2World world;
  b2Body* anchor = nullptr;  // the world's side of hinges that have no connected body
  OwnedRecords<Body::Impl> records;
  std::vector<Body::Impl*> componentBodies;          // the records of Body components, in order
  std::vector<Body::Impl*> withChildColliders;       // records that have colliders on child objects
  // One entry per record (but the told ones below), side by side: the step's first look at
  // whether code moved an object. A root whose local values are as last seen is skipped
  // without touching its record. Every write of the world's own (write-back, teleport) is seen
  // here too: a root's watch holds the one level it was last synced at, and its record keeps
  // no chain.
  struct Watch {
    const Transform* t;
    Vec3 position, euler, scale;
    bool root;
    bool moves;  // the record of a Body (read ahead: such records are the ones code moves)
    Body::Impl* record;
  };
  std::vector<Watch> watches;
  // The watches of records that stand still unless code moves them (a collider without a
  // Body: coins, ground, trigger areas): not looked at each step, their transforms tell the
  // scene when written, and so do their parents' (see Transform::SetTellsWhenWritten).
  std::vector<Watch> toldWatches;
  std::unordered_multimap<const Transform*, Body::Impl*> toldRecords;
  std::vector<Transform*> written;  // kept between steps so taking the list allocates nothing
  OwnedRecords<Collider2D::Impl> colliders;
  // Records no longer alive, freed by the next sweep (nothing points at them by then).
  std::vector<Body::Impl*> deadRecords;
  std::vector<Collider2D::Impl*> deadColliders;
  std::vector<std::unique_ptr<HingeJoint::Impl>> joints;
  PendingList<Body> pendingBodies;
  PendingList<Collider2D> pendingColliders;
  PendingList<HingeJoint> pendingJoints;
  // Counts the changes of static colliders (added, removed, reshaped, moved by code): the
  // neighbours kinematic colliders remember are good while it stands still.
  std::uint64_t staticEpoch = 1;
  // The colliders of kinematic bodies side by side, made again after one is added or removed:
  // pairing walks them every step. Each keeps the static colliders that could pair with it,
  // found around `near` while the static world was as `epoch` says; they are looked up afresh
  // when it leaves `near`.
  struct Neighbour {
    b2Fixture* fixture;  // a static collider's: it keeps it while the epoch stands
    b2AABB box;          // where it stands: nor does it move
  };
  // A few inline, the rest beside them: a walker's surroundings hold one to three areas at a
  // time (reading a fourth from beside them is a wait for memory).
  // The room beside them is kept for the next look.
  class Neighbours {
   public:
    void clear() { _count = 0; }
    void push_back(const Neighbour& n) {
      if (_count < kInline) {
        _first[_count] = n;
      } else {
        const std::uint32_t beside = _count - kInline;
        if (beside == _moreRoom) Grow();
        _more[beside] = n;
      }
      ++_count;
    }
    template <class F>
    void ForEach(F&& f) const {
      for (std::uint32_t i = 0; i < _count && i < kInline; ++i) f(_first[i]);
      for (std::uint32_t i = kInline; i < _count; ++i) f(_more[i - kInline]);
    }

   private:
    static constexpr std::uint32_t kInline = 3;
    void Grow() {
      const std::uint32_t room = _moreRoom == 0 ? 2 : 2 * _moreRoom;
      auto more = std::make_unique<Neighbour[]>(room);
      std::copy(_more.get(), _more.get() + _moreRoom, more.get());
      _more = std::move(more);
      _moreRoom = room;
    }
    std::array<Neighbour, kInline> _first{};
    std::unique_ptr<Neighbour[]> _more;
    std::uint32_t _count = 0;
    std::uint32_t _moreRoom = 0;
  };
  struct Kinematic {
    Collider2D::Impl* collider = nullptr;
    // Its fixture's box (which Box2D keeps up to date) and whether it is a trigger, as the
    // fixture said when the list was made: read here while the list stands, without going
    // through the fixture. A fixture made or taken away since marks the list changed.
    const b2AABB* box = nullptr;
    b2AABB near{b2Vec2(0, 0), b2Vec2(0, 0)};
    std::uint64_t epoch = 0;
    // What its last pairing overlapped and settled, with the world as the stamps say: while
    // they all hold, every pair it settled then stands and there is nothing to settle.
    // Kept inline: a walker overlaps a few at a time; one that overlaps more is settled
    // every step.
    std::uint64_t settledWorld = 0;
    std::uint32_t settledTouching = 0;
    std::uint8_t settledCount = 0;
    bool hasSettled = false;
    bool sensor = false;  // see `box`
    static constexpr std::size_t kSettledKept = 3;
    std::array<Collider2D::Impl*, kSettledKept> settled{};
    Neighbours neighbours;
  };
  std::vector<Kinematic> kinematicColliders;
  bool kinematicsChanged = false;
  // Counts the changes of bodies' types and of whom they meet: which pairs pairing settles.
  std::uint64_t settingsChanges = 0;
  // Moves on whenever the static world or a body's settings change (both only count up).
  std::uint64_t WorldStamp() const { return staticEpoch + settingsChanges; }

  // ---- bodies ----------------------------------------------------------------------------

  Body::Impl& CreateRecord(Body* component, GameObject& owner, BodyType type) {
    Body::Impl* r = records.Make();
    r->component = component;
    r->owner = &owner;
    r->type = type;
    r->pose = ReadPose(owner.transform());
    b2BodyDef def;
    def.type = ToB2Type(type);
    def.position = ToB2(r->pose.position);
    def.angle = r->pose.angle;
    if (component) {
      r->mass = component->mass();
      r->meetsDynamicBodies = component->meetsDynamicBodies();
      def.gravityScale = component->gravityScale();
      def.fixedRotation = component->fixedRotation();
      if (auto v = component->TakePendingVelocity()) def.linearVelocity = ToB2(*v);
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(r);
    r->body = world.CreateBody(&def);
    if (component) componentBodies.push_back(r);
    PlaceWatch(*r, !component);
    return *r;
  }

  // Gives a record its watch as its transform is now: in the told list (the transform then
  // tells when written) or in the list looked at every step.
  void PlaceWatch(Body::Impl& r, bool told) {
    Transform& t = r.owner->transform();
    r.told = told;
    std::vector<Watch>& list = told ? toldWatches : watches;
    r.watch = static_cast<std::uint32_t>(list.size());
    list.push_back(WatchOf(t, r));
    if (told) {
      toldRecords.emplace(&t, &r);
      t.SetTellsWhenWritten(true);
      t.TellWhenParentsWritten();
    }
    Rewatch(r);
  }

  Watch& WatchOf(const Body::Impl& r) { return (r.told ? toldWatches : watches)[r.watch]; }

  // Its transform no longer tells the world; the last record of an object to go asks it to
  // stop telling.
  void StopTelling(Body::Impl& r) {
    Transform& t = r.owner->transform();
    const auto [from, to] = toldRecords.equal_range(&t);
    for (auto it = from; it != to; ++it)
      if (it->second == &r) {
        toldRecords.erase(it);
        break;
      }
    if (toldRecords.find(&t) == toldRecords.end()) t.SetTellsWhenWritten(false);
  }

  void DestroyRecord(Body::Impl& r) {
    world.DestroyBody(r.body);  // hinges on it go too (JointWatcher)
    r.body = nullptr;
    r.alive = false;
    WatchOf(r).t = nullptr;  // its object may go before the sweep does
    if (r.told) StopTelling(r);
    deadRecords.push_back(&r);
    for (HingeJoint::Impl* j : watcher.lost) pendingJoints.Add(j->component);
    watcher.lost.clear();
  }

  void UpdateMass(Body::Impl& r) {
    if (!r.component || r.type != BodyType::Dynamic) return;
    r.body->ResetMassData();
    b2MassData md;
    r.body->GetMassData(&md);
    const float mass = std::max(r.mass, kMinMass);
    if (md.mass > 0) md.I *= mass / md.mass;
    md.mass = mass;
    r.body->SetMassData(&md);
  }

  // Gives Box2D what the component says now; its setters call this.
  void ApplySettings(Body::Impl& r) {
    const Body& b = *r.component;
    bool massChanged = false;
    if (b.bodyType() != r.type) {
      ++settingsChanges;
      if (r.type == BodyType::Static || b.bodyType() == BodyType::Static) ++staticEpoch;
      if (r.type == BodyType::Kinematic || b.bodyType() == BodyType::Kinematic) kinematicsChanged = true;
      r.type = b.bodyType();
      if (r.driven) RestoreOwnVelocity(r);
      r.body->SetType(ToB2Type(r.type));  // drops its contacts: the pairs are checked after the step
      // Has Box2D look for the new contacts at the start of the next step, not at its end.
      r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
      for (Collider2D::Impl* ci : r.colliders) pairs.MarkForCheck(*ci);
      massChanged = true;
    }
    if (b.gravityScale() != r.body->GetGravityScale()) r.body->SetGravityScale(b.gravityScale());
    if (b.fixedRotation() != r.body->IsFixedRotation()) {
      r.body->SetFixedRotation(b.fixedRotation());
      massChanged = true;
    }
    if (b.mass() != r.mass) {
      r.mass = b.mass();
      massChanged = true;
    }
    if (massChanged) UpdateMass(r);
    if (b.meetsDynamicBodies() != r.meetsDynamicBodies) {
      ++settingsChanges;
      r.meetsDynamicBodies = b.meetsDynamicBodies();
      // Box2D asks the filter again at the next step: contacts it now refuses end (their
      // trigger pairs leave) and pairs it now allows may begin.
      for (Collider2D::Impl* ci : r.colliders) ci->fixture->Refilter();
    }
  }

  void RestoreOwnVelocity(Body::Impl& r) {
    r.body->SetLinearVelocity(r.keptVelocity);
    r.body->SetAngularVelocity(r.ownAngularVelocity);
    r.driven = false;
  }

  // The body of the nearest enabled Body on the collider's object or above it.
  static Body::Impl* NearestRecord(const Collider2D& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
      for (const auto& comp : t->gameObject().components())
        if (auto* b = dynamic_cast<Body*>(comp.get()); b && b->impl()) return b->impl();
    return nullptr;
  }

  void CreateBody(Body& b) {
    Body::Impl& r = CreateRecord(&b, b.gameObject(), b.bodyType());
    b.SetImpl(&r);
    // Colliders below it that went live earlier belong to it now.
    for (Collider2D* c : b.gameObject().GetComponentsInChildren<Collider2D>()) {
      Collider2D::Impl* ci = c->impl();
      if (ci && ci->record && ci->record != &r && NearestRecord(*c) == &r) Release(*ci);
    }
  }

  void RemoveBody(Body& b) {
    pendingBodies.Remove(&b);
    Body::Impl* r = b.impl();
    if (!r) return;
    b.KeepVelocity(FromB2(r->body->GetLinearVelocity()));
    // Its colliders move to whatever body is above them next (or become static).
    while (!r->colliders.empty()) Release(*r->colliders.back());
    DestroyRecord(*r);
    b.SetImpl(nullptr);
  }

  void Teleport(Body::Impl& r) {
    Rewatch(r);
    const Pose now = ReadPose(r.owner->transform());
    const bool frameChanged = !now.SameFrame(r.pose);
    r.pose = now;
    if (r.driven) RestoreOwnVelocity(r);
    if (r.type == BodyType::Static) ++staticEpoch;
    r.body->SetTransform(ToB2(now.position), now.angle);
    if (frameChanged)
      for (Collider2D::Impl* ci : r.colliders) RebuildShape(*ci);
  }

  // ---- colliders -------------------------------------------------------------------------

  // The corners in body space; what Box2D cannot take (too few corners, a concave outline,
  // too many corners) becomes a tiny box at the first corner, as a broken shape should.
  static void BuildPolygon(const PolygonCollider& pc, const ShapeFrame& f, b2PolygonShape& shape) {
    const std::vector<Vec2>& local = pc.points();
    std::vector<b2Vec2> points;
    for (std::size_t i = 0; i < local.size() && i < PolygonCollider::kMaxPoints; ++i)
      points.push_back(ToB2(f.Point(local[i] + pc.offset())));
    // Box2D would wrap a concave outline in its hull, and stops on one it cannot close.
    if (points.size() >= 3 && local.size() <= PolygonCollider::kMaxPoints && ConvexOutline(points)) {
      shape.Set(points.data(), static_cast<int>(points.size()));
      return;
    }
    const b2Vec2 corner = points.empty() ? ToB2(f.Point(pc.offset())) : points.front();
    shape.SetAsBox(kMinHalfExtent, kMinHalfExtent, corner, 0);
  }

  // Convex, every corner a real turn and every side longer than Box2D merges away.
  static bool ConvexOutline(const std::vector<b2Vec2>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const b2Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
      if ((b - a).LengthSquared() < 4 * b2_linearSlop * b2_linearSlop) return false;
      const float cross = b2Cross(b - a, c - b);
      if (std::fabs(cross) < 1e-6f) return false;
      const int s = cross > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
    return true;
  }

  static bool BuildShape(const Collider2D::Impl& ci, b2PolygonShape& box, b2CircleShape& circle) {
    const Collider2D& c = *ci.component;
    const Body::Impl& r = *ci.record;
    const ShapeFrame f = ShapeFrameOf(c.transform(), r.owner->transform(), r.pose);
    const Vec2 c0{f.m[0][0], f.m[1][0]}, c1{f.m[0][1], f.m[1][1]};
    const b2Vec2 center = ToB2(f.Point(c.offset()));
    if (auto* bc = dynamic_cast<const BoxCollider*>(&c)) {
      const float a = std::max(c0.Length() * std::fabs(bc->size().x) * 0.5f, kMinHalfExtent);
      const float b = std::max(c1.Length() * std::fabs(bc->size().y) * 0.5f, kMinHalfExtent);
      // A box looks the same turned by half a turn: keep the angle in [-90, 90) degrees so a
      // facing flip leaves the shape as it was.
      float angle = std::atan2(c0.y, c0.x);
      if (angle >= kPi / 2) angle -= kPi;
      if (angle < -kPi / 2) angle += kPi;
      box.SetAsBox(a, b, center, angle);
      return false;
    }
    if (auto* pc = dynamic_cast<const PolygonCollider*>(&c)) {
      BuildPolygon(*pc, f, box);
      return false;
    }
    const auto* cc = static_cast<const CircleCollider*>(&c);
    circle.m_p = center;
    circle.m_radius = std::max(std::fabs(cc->radius()) * std::max(c0.Length(), c1.Length()), kMinHalfExtent);
    return true;
  }

  // Whether the fixture's shape is already the one just built (every value the same).
  static bool SameShape(const b2Shape& was, bool isCircle, const b2PolygonShape& box, const b2CircleShape& circle) {
    if (isCircle) {
      const auto& c = static_cast<const b2CircleShape&>(was);
      return c.m_p == circle.m_p && c.m_radius == circle.m_radius;
    }
    const auto& p = static_cast<const b2PolygonShape&>(was);
    if (p.m_count != box.m_count || p.m_radius != box.m_radius || !(p.m_centroid == box.m_centroid)) return false;
    for (int i = 0; i < p.m_count; ++i)
      if (!(p.m_vertices[i] == box.m_vertices[i]) || !(p.m_normals[i] == box.m_normals[i])) return false;
    return true;
  }

  void Attach(Collider2D& c) {
    Collider2D::Impl* ci = c.impl();
    if (!ci) {
      ci = colliders.Make();
      ci->component = &c;
      ci->object = &c.gameObject();
      ci->order = CreationOrder(c);
      c.SetImpl(ci);
    }
    Body::Impl* r = NearestRecord(c);
    if (!r) r = &CreateRecord(nullptr, c.gameObject(), BodyType::Static);
    if (r->type == BodyType::Static) ++staticEpoch;
    if (r->type == BodyType::Kinematic) kinematicsChanged = true;
    ci->record = r;
    ci->kinematicSlot = Collider2D::Impl::kNoSlot;  // what it found before is looked up afresh
    b2PolygonShape box;
    b2CircleShape circle;
    const bool isCircle = BuildShape(*ci, box, circle);
    b2FixtureDef def;
    def.shape = isCircle ? static_cast<const b2Shape*>(&circle) : &box;
    def.density = c.isTrigger() ? 0.0f : 1.0f;  // triggers weigh nothing
    def.friction = c.friction();
    def.isSensor = c.isTrigger();
    def.filter = FilterOf(scene, c.gameObject().layer());
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(ci);
    ci->fixture = r->body->CreateFixture(&def);
    r->colliders.push_back(ci);
    ci->onOwner = &c.gameObject() == r->owner;
    if (ci->onOwner) {
      ci->childChain.reset();
    } else {
      ci->childChain = std::make_unique<ChainCache>();
      ci->childChain->Changed(c.transform(), &r->owner->transform());
      if (r->childColliders++ == 0) withChildColliders.push_back(r);
    }
    UpdateMass(*r);
  }

  // Takes the fixture away; the collider waits to be attached again at the next step. Its
  // trigger pairs stay and are checked against the new contacts after that step.
  void Release(Collider2D::Impl& ci) {
    DestroyFixture(ci);
    pairs.MarkForCheck(ci);
    pendingColliders.Add(ci.component);
  }

  void DestroyFixture(Collider2D::Impl& ci) {
    Body::Impl* r = ci.record;
    if (!r) return;
    if (r->type == BodyType::Static) ++staticEpoch;
    if (r->type == BodyType::Kinematic) kinematicsChanged = true;
    r->body->DestroyFixture(ci.fixture);
    ci.fixture = nullptr;
    ci.record = nullptr;
    r->colliders.erase(&ci);
    if (!ci.onOwner && --r->childColliders == 0) std::erase(withChildColliders, r);
    if (!r->component) DestroyRecord(*r);
    else UpdateMass(*r);
  }

  void RemoveCollider(Collider2D& c) {
    pendingColliders.Remove(&c);
    Collider2D::Impl* ci = c.impl();
    if (!ci || ci->removing) return;
    ci->removing = true;
    pairs.LeaveAll(*ci);
    DestroyFixture(*ci);
    ci->alive = false;
    deadColliders.push_back(ci);
    c.SetImpl(nullptr);
  }

  // Rebuilds the shape in place, so the contacts (and the trigger pairs) carry on.
  void RebuildShape(Collider2D::Impl& ci) {
    if (!ci.fixture) return;
    b2PolygonShape box;
    b2CircleShape circle;
    const bool isCircle = BuildShape(ci, box, circle);
    b2Shape* shape = ci.fixture->GetShape();
    // A polygon's corners may change with its frame staying: it is always rebuilt.
    const bool polygon = dynamic_cast<const PolygonCollider*>(ci.component) != nullptr;
    if (!polygon && SameShape(*shape, isCircle, box, circle)) return;
    if (isCircle) *static_cast<b2CircleShape*>(shape) = circle;
    else *static_cast<b2PolygonShape*>(shape) = box;
    Body::Impl& r = *ci.record;
    UpdateMass(r);
    if (r.type == BodyType::Static) ++staticEpoch;
    // Refits the broad-phase boxes to the new shape.
    r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
  }

  void RefreshCollider(Collider2D& c) {
    Collider2D::Impl* ci = c.impl();
    if (!ci || !ci->fixture) return;
    if (ci->fixture->IsSensor() != c.isTrigger()) Release(*ci);
    else RebuildShape(*ci);
  }

  // ---- joints ----------------------------------------------------------------------------

  // False while a body it needs is not in the world yet.
  bool TryCreateJoint(HingeJoint& j) {
    if (!j.isActiveAndEnabled()) return true;
    const Body* own = j.GetComponent<Body>();
    if (!own || !own->impl()) return false;
    b2Body* other = anchor;
    if (Body* connected = j.connectedBody()) {
      if (!connected->impl()) return false;
      other = connected->impl()->body;
    }
    HingeJoint::Impl* impl = j.impl();
    if (!impl) {
      joints.push_back(std::make_unique<HingeJoint::Impl>());
      impl = joints.back().get();
      impl->component = &j;
      j.SetImpl(impl);
    }
    b2RevoluteJointDef def;
    def.Initialize(own->impl()->body, other, ToB2(j.transform().TransformPoint(Vec3(j.anchor())).xy()));
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(impl);
    impl->joint = world.CreateJoint(&def);
    return true;
  }

  void RemoveJoint(HingeJoint& j) {
    pendingJoints.Remove(&j);
    HingeJoint::Impl* impl = j.impl();
    if (!impl) return;
    if (impl->joint) world.DestroyJoint(impl->joint);
    j.SetImpl(nullptr);
    std::erase_if(joints, [impl](const auto& p) { return p.get() == impl; });
  }

  // ---- the step --------------------------------------------------------------------------

  void ApplyPending() {
    if (!pendingBodies.empty())
      for (Body* b : pendingBodies.Take())
        if (!b->impl() && b->isActiveAndEnabled()) CreateBody(*b);
    if (!pendingColliders.empty())
      for (Collider2D* c : pendingColliders.Take())
        if (c->isActiveAndEnabled() && !(c->impl() && c->impl()->fixture)) Attach(*c);
    if (!pendingJoints.empty())
      for (HingeJoint* j : pendingJoints.Take())
        if ((!j->impl() || !j->impl()->joint) && !TryCreateJoint(*j)) pendingJoints.Add(j);
  }

  // Dead records leave the lists in batches (every list is walked to drop them); until then
  // each walk skips them, and they stay in memory so that what still names them can look.
  void Sweep() {
    // At least 64 and a sixteenth of all: each record's share of the walks stays the same
    // however large the world.
    constexpr std::size_t kBatch = 64;
    const std::size_t dead = deadRecords.size() + deadColliders.size();
    if (dead < kBatch || dead * 16 < records.live() + colliders.live()) return;
    pairs.ForgetDead();
    std::erase_if(componentBodies, [](const Body::Impl* r) { return !r->alive; });
    std::erase_if(withChildColliders, [](const Body::Impl* r) { return !r->alive; });
    DropDeadWatches(watches);
    DropDeadWatches(toldWatches);
    records.Free(std::move(deadRecords));
    colliders.Free(std::move(deadColliders));
    deadRecords.clear();
    deadColliders.clear();
  }

  static void DropDeadWatches(std::vector<Watch>& list) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].t) continue;
      if (i != kept) {
        list[kept] = list[i];
        list[kept].record->watch = static_cast<std::uint32_t>(kept);
      }
      ++kept;
    }
    list.resize(kept);
  }

  // Asks for the cache lines of `bytes` bytes at `at`.
  static void Prefetch(const void* at, std::size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (std::size_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
    __builtin_prefetch(p + bytes - 1);
  }
  // What the step reads of a record, and of a b2Body (its pose and velocities).
  static constexpr std::size_t kRecordHead = 96, kBodyHead = 80;

  static Watch WatchOf(const Transform& t, Body::Impl& record) {
    return {&t, t.localPosition(), t.localEulerAngles(), t.localScale(), t.parent() == nullptr,
            record.component != nullptr, &record};
  }

  // Remembers the owner's transforms as they are now (after the world wrote them).
  void Rewatch(Body::Impl& r) {
    const Transform& t = r.owner->transform();
    if (t.parent()) {
      if (!r.chain) r.chain = std::make_unique<ChainCache>();
      r.chain->Changed(t, nullptr);
    } else {
      r.chain.reset();
    }
    WatchOf(r) = WatchOf(t, r);
  }

  static bool Unmoved(const Watch& w) {
    return w.root && !w.t->parent() && w.t->localPosition() == w.position && w.t->localEulerAngles() == w.euler &&
           w.t->localScale() == w.scale;
  }

  // The kinematic body that carries a child object along: the nearest body above it, when
  // that one is kinematic.
  static Body::Impl* CarrierOf(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
      if (auto* body = p->gameObject().GetComponent<Body>(); body && body->impl())
        return body->impl()->type == BodyType::Kinematic ? body->impl() : nullptr;
    return nullptr;
  }

  // A dynamic body whose object moved only because its kinematic carrier did.
  struct Ride {
    Body::Impl* rider;
    Body::Impl* carrier;
    Pose to;  // where the transform says the rider is now
  };
  std::vector<Ride> rides;

  // Once every carrier has its velocity for the step: a rider that the carrier's velocity
  // takes to where its transform is rides on it; anything else (the carrier jumped there)
  // is brought there at once.
  void SettleRides(float dt) {
    constexpr float kTolerance = 1e-3f;
    for (const Ride& ride : rides) {
      Body::Impl& r = *ride.rider;
      const b2Vec2 v = ride.carrier->body->GetLinearVelocity();
      const b2Vec2 reached = r.body->GetPosition() + dt * v;
      if ((reached - ToB2(ride.to.position)).Length() <= kTolerance && ride.to.angle == r.pose.angle) {
        r.carried = true;
        r.keptVelocity = v;
        r.body->SetLinearVelocity(r.body->GetLinearVelocity() + v);
      } else {
        MoveBody(r, ride.to, dt);
        r.pose = ride.to;
      }
    }
    rides.clear();
  }

  // Brings bodies to where code put their objects.
  void SyncFromTransforms(float dt) {
    SyncWrittenTransforms(dt);
    // Most of the time goes into fetching the transforms from memory: ask for them some
    // entries ahead, and for the records and bodies of Body components (which code moves)
    // once their transforms are on the way.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = watches.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count)
        if (const Watch& ahead = watches[i + kAhead]; ahead.t) {
          Prefetch(ahead.t, sizeof(Transform));
          if (ahead.moves) Prefetch(ahead.record, kRecordHead);
        }
      // The record asked for above has come by now: its body is asked for from it.
      if (i + kAhead / 2 < count)
        if (const Watch& ahead = watches[i + kAhead / 2]; ahead.moves && ahead.t) Prefetch(ahead.record->body, kBodyHead);
      Watch& w = watches[i];
      if (!w.t || Unmoved(w)) continue;  // a dead record's leaves the list at the next sweep
      SyncRecord(*w.record, dt, w);
      w = WatchOf(*w.t, *w.record);
    }
    for (Body::Impl* r : withChildColliders) {
      if (!r->alive) continue;
      const Transform& t = r->owner->transform();
      for (Collider2D::Impl* ci : r->colliders)
        if (!ci->onOwner && ci->childChain->Changed(ci->component->transform(), &t)) RebuildShape(*ci);
    }
    SettleRides(dt);
  }

  // The records whose transforms told they were written since the last step.
  void SyncWrittenTransforms(float dt) {
    scene.TakeWrittenTransforms(written);
    for (Transform* t : written) {
      const auto [from, to] = toldRecords.equal_range(t);
      if (from == to) continue;  // its records went: the object may be gone, so is not read
      t->ForgetTold();
      toldSync.clear();
      for (auto it = from; it != to; ++it) toldSync.push_back(it->second);
      for (Body::Impl* r : toldSync) SyncTold(*r, dt);
    }
  }
  std::vector<Body::Impl*> toldSync;

  void SyncTold(Body::Impl& r, float dt) {
    Watch& w = toldWatches[r.watch];
    if (Unmoved(w)) return;
    SyncRecord(r, dt, w);
    w = WatchOf(*w.t, r);
    r.owner->transform().TellWhenParentsWritten();  // its parents may be new ones
  }

  // `was`: its watch, which just differed from its transform. A root then and now moved
  // itself; anything else compares its chain (and keeps one only while it has a parent).
  void SyncRecord(Body::Impl& r, float dt, const Watch& was) {
    const Transform& t = *was.t;
    if (was.root && !t.parent()) {
      SyncMoved(r, t, dt, false);
      return;
    }
    if (!r.chain) {
      r.chain = std::make_unique<ChainCache>();
      r.chain->Seed(t, was.position, was.euler, was.scale);
    }
    const bool onlyParentsMoved = r.chain->OwnLevelUnchanged(t);
    const bool changed = r.chain->Changed(t, nullptr);
    if (!t.parent()) r.chain.reset();
    if (changed) SyncMoved(r, t, dt, onlyParentsMoved);
  }

  void SyncMoved(Body::Impl& r, const Transform& t, float dt, bool onlyParentsMoved) {
    const Pose now = ReadPose(t);
    const bool frameChanged = !now.SameFrame(r.pose);
    if (onlyParentsMoved && !frameChanged && r.type == BodyType::Dynamic && r.component) {
      if (Body::Impl* carrier = CarrierOf(t)) {
        rides.push_back({&r, carrier, now});
        return;
      }
    }
    if (!(now.position == r.pose.position) || now.angle != r.pose.angle) MoveBody(r, now, dt);
    r.pose = now;
    if (frameChanged)
      for (Collider2D::Impl* ci : r.colliders) RebuildShape(*ci);
  }

  void MoveBody(Body::Impl& r, const Pose& to, float dt) {
    const b2Vec2 target = ToB2(to.position);
    b2Body& body = *r.body;
    if (r.type == BodyType::Kinematic && r.component && (target - body.GetPosition()).Length() <= kMaxDrivenStep) {
      if (!r.driven) {
        r.keptVelocity = body.GetLinearVelocity();
        r.ownAngularVelocity = body.GetAngularVelocity();
        r.driven = true;
      }
      body.SetLinearVelocity((1.0f / dt) * (target - body.GetPosition()));
      body.SetAngularVelocity((to.angle - body.GetAngle()) / dt);
      return;
    }
    if (r.driven) RestoreOwnVelocity(r);
    if (r.type == BodyType::Static) ++staticEpoch;
    body.SetTransform(target, to.angle);
  }

  // Dynamic bodies (and kinematic ones moving on their own velocity) move their objects.
  void WriteBack() {
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < componentBodies.size(); ++i) {
      if (i + kAhead < componentBodies.size()) Prefetch(componentBodies[i + kAhead], kRecordHead);
      if (i + kAhead / 2 < componentBodies.size() && componentBodies[i + kAhead / 2]->body)
        Prefetch(componentBodies[i + kAhead / 2]->body, kBodyHead);
      Body::Impl& r = *componentBodies[i];
      if (!r.alive || r.type == BodyType::Static) continue;
      if (r.carried) {
        r.body->SetLinearVelocity(r.body->GetLinearVelocity() - r.keptVelocity);
        r.carried = false;
      }
      if (r.driven) {
        RestoreOwnVelocity(r);
        continue;
      }
      const b2Vec2 p = r.body->GetPosition();
      const float angle = r.body->GetAngle();
      if (p.x == r.pose.position.x && p.y == r.pose.position.y && angle == r.pose.angle) continue;
      Transform& t = r.owner->transform();
      if (!t.parent()) t.SetLocalPosition({p.x, p.y, t.localPosition().z});
      else t.SetPosition({p.x, p.y, t.position().z});
      if (angle != r.pose.angle) {
        Vec3 e = t.localEulerAngles();
        e.z += r.pose.zSign * (angle - r.pose.angle) / kDegToRad;
        t.SetLocalEulerAngles(e);
      }
      r.pose.position = FromB2(p);
      r.pose.angle = angle;
      Rewatch(r);  // what we wrote is not a move by code
    }
  }

  void Step(float dt) {
    if (const b2Vec2 g = ToB2(scene.gravity()); !(g == world.GetGravity())) world.SetGravity(g);
    Sweep();
    ApplyPending();
    SyncFromTransforms(dt);
    const std::vector<Collider2D::Impl*> toCheck = pairs.TakeMarked();
    pairs.SetRecording(true);
    world.Step(dt, kVelocityIterations, kPositionIterations);
    pairs.SetRecording(false);
    WriteBack();
    pairs.DispatchRecorded();
    PairKinematics();
    pairs.Check(toCheck);
  }

  // Box2D pairs only bodies of which one is dynamic. A kinematic body's colliders are tested
  // here against the static and kinematic colliders around them, so moving platforms,
  // elevators and walkers enter and leave trigger areas like anything else.
  void PairKinematics() {
    if (kinematicsChanged) ListKinematicColliders();
    // Each collider's record, its fixture and its box are far apart in memory: ask for them
    // in turn, a few colliders ahead.
    constexpr std::size_t kAhead = 6;
    const std::size_t count = kinematicColliders.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) {
        const Kinematic& ahead = kinematicColliders[i + kAhead];
        __builtin_prefetch(ahead.collider);
        __builtin_prefetch(ahead.box);
      }
      if (i + kAhead / 2 < count) __builtin_prefetch(kinematicColliders[i + kAhead / 2].collider->fixture);
      Kinematic& k = kinematicColliders[i];
      if (k.collider->fixture) PairKinematic(k);
    }
  }

  // Each collider that stays kinematic keeps the neighbours it found.
  void ListKinematicColliders() {
    std::vector<Kinematic> was;
    was.swap(kinematicColliders);
    std::size_t count = 0;
    for (const Body::Impl* r : componentBodies)
      if (r->alive && r->type == BodyType::Kinematic) count += r->colliders.size();
    kinematicColliders.reserve(count);
    for (Body::Impl* r : componentBodies) {
      if (!r->alive || r->type != BodyType::Kinematic) continue;
      for (Collider2D::Impl* ci : r->colliders) {
        const std::uint32_t slot = ci->kinematicSlot;
        if (slot < was.size() && was[slot].collider == ci) {
          kinematicColliders.push_back(std::move(was[slot]));
          kinematicColliders.back().hasSettled = false;  // the kinematic world changed
        } else {
          Kinematic fresh;
          fresh.collider = ci;
          kinematicColliders.push_back(std::move(fresh));
        }
        kinematicColliders.back().box = BoxOf(*ci);
        kinematicColliders.back().sensor = ci->fixture && ci->fixture->IsSensor();
        ci->kinematicSlot = static_cast<std::uint32_t>(kinematicColliders.size() - 1);
      }
    }
    kinematicsChanged = false;
  }

  static const b2AABB* BoxOf(const Collider2D::Impl& ci) { return ci.fixture ? &ci.fixture->GetAABB(0) : nullptr; }

  void PairKinematic(Kinematic& k) {
    Collider2D::Impl& ci = *k.collider;
    std::vector<Collider2D::Impl*>& found = kinematicFound;
    found.clear();
    // The calls told by an earlier collider's pairing may have changed the kinematic world.
    const bool listed = !kinematicsChanged;
    const b2AABB box = listed ? *k.box : ci.fixture->GetAABB(0);
    StaticNeighbours(k, box).ForEach([&](const Neighbour& n) {
      if (b2TestOverlap(box, n.box) && TriggerPairs::ShapesOverlap(*ci.fixture, *n.fixture))
        found.push_back(ImplOf(n.fixture));
    });
    // Two kinematic bodies: the trigger's side looks (the older one's, when both are).
    if (listed ? k.sensor : ci.fixture->IsSensor()) FindKinematicPartners(ci, found);
    if (Unsettled(k, found)) Settle(k, found);
  }

  // A walker crossing an area overlaps the same few step after step, and nothing else changed
  // its pairs meanwhile.
  bool Unsettled(const Kinematic& k, const std::vector<Collider2D::Impl*>& found) const {
    if (!k.hasSettled || k.settledTouching != k.collider->touching.changes() || k.settledWorld != WorldStamp() ||
        found.size() != k.settledCount)
      return true;
    // A few at most, compared in place: a library compare calls out to memcmp for them.
    for (std::size_t i = 0; i < found.size(); ++i)
      if (found[i] != k.settled[i]) return true;
    return false;
  }

  void Settle(Kinematic& k, const std::vector<Collider2D::Impl*>& found) {
    Collider2D::Impl& ci = *k.collider;
    for (Collider2D::Impl* other : found) pairs.Settle(ci, *other, true);
    if (!ci.touching.empty()) {
      // Settling a pair that ended changes `touching`: walk a copy.
      kinematicPartners.assign(ci.touching.begin(), ci.touching.end());
      for (Collider2D::Impl* other : kinematicPartners)
        if (OursToPair(ci, *other) && std::find(found.begin(), found.end(), other) == found.end())
          pairs.Settle(ci, *other, false);
    }
    // The calls told may have changed the world: what they changed is in the stamps.
    const bool kept = found.size() <= Kinematic::kSettledKept;
    if (kept) std::copy(found.begin(), found.end(), k.settled.begin());
    k.settledCount = static_cast<std::uint8_t>(kept ? found.size() : 0);
    k.settledTouching = ci.touching.changes();
    k.settledWorld = WorldStamp();
    k.hasSettled = kept && ci.fixture != nullptr;
  }
  // Kept between steps so pairing allocates nothing once warm.
  std::vector<Collider2D::Impl*> kinematicFound, kinematicPartners;
  FixtureCollector neighbourQuery;

  // The static colliders that may pair with a kinematic one, from a box a little larger than
  // it: walkers cross the same few areas step after step without asking the tree each time.
  // A walker at 2 units a second asks again about every 25 steps; a smaller margin asks more
  // often (each ask walks Box2D's whole tree), a larger one keeps more areas to test.
  const Neighbours& StaticNeighbours(Kinematic& k, const b2AABB& box) {
    constexpr float kMargin = 1.0f;
    if (k.epoch == staticEpoch && k.near.Contains(box)) return k.neighbours;
    k.near.lowerBound = box.lowerBound - b2Vec2(kMargin, kMargin);
    k.near.upperBound = box.upperBound + b2Vec2(kMargin, kMargin);
    k.epoch = staticEpoch;
    k.neighbours.clear();
    FixtureCollector& collector = neighbourQuery;
    collector.found.clear();
    world.QueryAABB(&collector, k.near);
    // What the fixtures tell is asked first: most of what is found (the ground under a walker,
    // the other walkers) cannot pair with it, and their bodies and records need not be read.
    const b2Fixture& mine = *k.collider->fixture;
    for (b2Fixture* f : collector.found) {
      if (!TriggerPairs::CanPair(mine, *f) || f->GetBody()->GetType() != b2_staticBody) continue;
      Collider2D::Impl* other = ImplOf(f);
      if (other && Pairable(*other)) k.neighbours.push_back({f, f->GetAABB(0)});
    }
    return k.neighbours;
  }

  void FindKinematicPartners(Collider2D::Impl& ci, std::vector<Collider2D::Impl*>& found) {
    FixtureCollector collector;
    world.QueryAABB(&collector, ci.fixture->GetAABB(0));
    for (b2Fixture* f : collector.found) {
      Collider2D::Impl* other = ImplOf(f);
      if (!other || f->GetBody() == ci.fixture->GetBody() || f->GetBody()->GetType() != b2_kinematicBody) continue;
      if (OursToPair(ci, *other) && TriggerPairs::CanPair(ci, *other) && TriggerPairs::ShapesOverlap(ci, *other))
        found.push_back(other);
    }
  }

  static bool Pairable(const Collider2D::Impl& c) { return c.fixture && c.alive && !c.removing; }

  // The pairs PairKinematics settles from this collider's side: with static colliders; with
  // kinematic ones from the trigger's side (the older collider's, when both are triggers).
  static bool OursToPair(const Collider2D::Impl& mine, const Collider2D::Impl& other) {
    if (!Pairable(other)) return false;
    const b2BodyType type = other.fixture->GetBody()->GetType();
    if (type == b2_staticBody) return true;
    if (type != b2_kinematicBody || !mine.fixture->IsSensor()) return false;
    return !other.fixture->IsSensor() || mine.order < other.order;
  }

  std::vector<Collider2D*> Overlap(Vec2 center, float radius, LayerMask mask, bool firstOnly) {
    ApplyPending();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    const b2Transform at(ToB2(center), b2Rot(0));
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    FixtureCollector collector;
    world.QueryAABB(&collector, box);
    std::vector<Collider2D::Impl*> hits;
    for (b2Fixture* f : collector.found) {
      Collider2D::Impl* ci = ImplOf(f);
      if (!ci || !ci->alive || ci->removing || !mask.Contains(ci->component->gameObject().layer())) continue;
      if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) continue;
      hits.push_back(ci);
    }
    std::sort(hits.begin(), hits.end(), [](auto* x, auto* y) { return x->order < y->order; });
    const std::size_t count = firstOnly ? std::min<std::size_t>(hits.size(), 1) : hits.size();
    std::vector<Collider2D*> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(hits[i]->component);
    return out;
  }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _s(std::make_unique<State>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { _s->Step(dt); }

Vec2 PhysicsWorld::gravity() const { return FromB2(_s->world.GetGravity()); }

std::uint64_t PhysicsWorld::triggerPairsTold() const { return _s->pairs.told(); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  _s->scene.SetGravity(gravity);  // the scene's value is the one every step reads
  _s->world.SetGravity(ToB2(gravity));
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, bool firstOnly) {
  return _s->Overlap(center, radius, mask, firstOnly);
}

void PhysicsWorld::ApplyPending() { _s->ApplyPending(); }

void PhysicsWorld::AddBody(Body& body) {
  if (!body.impl()) _s->pendingBodies.Add(&body);
}

void PhysicsWorld::RemoveBody(Body& body) { _s->RemoveBody(body); }

void PhysicsWorld::ApplySettings(Body& body) {
  if (body.impl()) _s->ApplySettings(*body.impl());
}

void PhysicsWorld::Teleport(Body& body) {
  if (body.impl()) _s->Teleport(*body.impl());
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
  if (!(collider.impl() && collider.impl()->fixture)) _s->pendingColliders.Add(&collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) { _s->RemoveCollider(collider); }

void PhysicsWorld::RefreshCollider(Collider2D& collider) { _s->RefreshCollider(collider); }

void PhysicsWorld::AddJoint(HingeJoint& joint) { _s->pendingJoints.Add(&joint); }

void PhysicsWorld::RemoveJoint(HingeJoint& joint) { _s->RemoveJoint(joint); }

}  // namespace ek
