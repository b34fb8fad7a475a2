#include "engine/physics/TriggerPairs.h"

#include <algorithm>

#include "engine/physics/ShapeOverlap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {

bool Inside(const Collider2D::Impl& a, const Collider2D::Impl& b) { return a.touching.contains(&b); }

void Join(Collider2D::Impl& a, Collider2D::Impl& b) {
  a.touching.push_back(&b);
  b.touching.push_back(&a);
}

void Part(Collider2D::Impl& a, Collider2D::Impl& b) {
  a.touching.erase(&b);
  b.touching.erase(&a);
}

bool Usable(const Collider2D::Impl* c) { return c && c->alive && !c->removing; }

// A fixture is made again whenever its collider's trigger flag changes, so while there is one
// it says the same as the component, and it is the one of the two in the cache.
bool IsTrigger(const Collider2D::Impl& c) { return c.fixture ? c.fixture->IsSensor() : c.component->isTrigger(); }

}  // namespace

void TriggerPairs::Record(b2Contact* contact, bool begin) {
  if (!_recording) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;  // solid contacts have no moments
  _recorded.push_back({ImplOf(fa), ImplOf(fb), begin});
}

void TriggerPairs::DispatchRecorded() {
  // Nothing is recorded outside the step, so the calls told here leave the list alone; it
  // keeps its room for the next step.
  for (const Change& c : _recorded) {
    if (!Usable(c.a) || !Usable(c.b)) continue;
    const bool inside = Inside(*c.a, *c.b);
    if (c.enter && !inside) {
      Join(*c.a, *c.b);
      Tell(*c.a, *c.b, true);
    } else if (!c.enter && inside) {
      Part(*c.a, *c.b);
      Tell(*c.a, *c.b, false);
    }
  }
  _recorded.clear();
}

void TriggerPairs::LeaveAll(Collider2D::Impl& collider) {
  while (!collider.touching.empty()) {
    Collider2D::Impl* other = collider.touching.back();
    collider.touching.pop_back();
    other->touching.erase(&collider);
    Tell(collider, *other, false);
  }
}

void TriggerPairs::MarkForCheck(Collider2D::Impl& collider) {
  if (collider.verify) return;
  collider.verify = true;
  _marked.push_back(&collider);
}

std::vector<Collider2D::Impl*> TriggerPairs::TakeMarked() {
  std::vector<Collider2D::Impl*> marked;
  marked.swap(_marked);
  return marked;
}

void TriggerPairs::Check(const std::vector<Collider2D::Impl*>& colliders) {
  for (Collider2D::Impl* c : colliders) {
    if (!Usable(c)) continue;
    c->verify = false;
    const std::vector<Collider2D::Impl*> partners(c->touching.begin(), c->touching.end());
    for (Collider2D::Impl* other : partners) {
      if (!other->alive || !Inside(*c, *other) || TouchingInBox2D(*c, *other)) continue;
      Part(*c, *other);
      Tell(*c, *other, false);
    }
  }
}

void TriggerPairs::ForgetDead() {
  std::erase_if(_marked, [](const Collider2D::Impl* c) { return !c->alive; });
}

void TriggerPairs::Settle(Collider2D::Impl& a, Collider2D::Impl& b, bool overlapping) {
  if (!Usable(&a) || !Usable(&b)) return;
  const bool inside = Inside(a, b);
  if (overlapping && !inside) {
    Join(a, b);
    Tell(a, b, true);
  } else if (!overlapping && inside) {
    Part(a, b);
    Tell(a, b, false);
  }
}

bool TriggerPairs::CanPair(const b2Fixture& a, const b2Fixture& b) {
  if (!a.IsSensor() && !b.IsSensor()) return false;
  const b2Filter& fa = a.GetFilterData();
  const b2Filter& fb = b.GetFilterData();
  return (fa.categoryBits & fb.maskBits) != 0 && (fb.categoryBits & fa.maskBits) != 0;
}

bool TriggerPairs::ShapesOverlap(const b2Fixture& a, const b2Fixture& b) { return FixturesOverlap(a, b); }

bool TriggerPairs::TouchingInBox2D(const Collider2D::Impl& a, const Collider2D::Impl& b) {
  if (!a.fixture || !b.fixture || (!a.fixture->IsSensor() && !b.fixture->IsSensor())) return false;
  // A pair without a dynamic body has no Box2D contact: with a kinematic body in it the world
  // pairs it itself, by the shapes; two static colliders never meet.
  const b2BodyType ta = a.fixture->GetBody()->GetType(), tb = b.fixture->GetBody()->GetType();
  if (ta != b2_dynamicBody && tb != b2_dynamicBody)
    return (ta == b2_kinematicBody || tb == b2_kinematicBody) && CanPair(a, b) && ShapesOverlap(a, b);
  for (b2ContactEdge* e = a.fixture->GetBody()->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    if ((c->GetFixtureA() == a.fixture && c->GetFixtureB() == b.fixture) ||
        (c->GetFixtureA() == b.fixture && c->GetFixtureB() == a.fixture))
      return true;
  }
  return false;
}

// A change that happens while another pair's calls run (a pickup switching itself off in its
// enter) is told after those calls, so nobody hears an exit before its enter.
void TriggerPairs::Tell(Collider2D::Impl& a, Collider2D::Impl& b, bool enter) {
  if (_scene.tearingDown()) return;
  if (_telling) {
    _deferred.push_back({&a, &b, enter});
    return;
  }
  _telling = true;
  TellNow({&a, &b, enter});
  for (std::size_t i = 0; i < _deferred.size(); ++i) TellNow(_deferred[i]);
  _deferred.clear();
  _telling = false;
}

// One pair of calls: the trigger's object first (the older one when both are triggers); each
// object's components get the other collider.
void TriggerPairs::TellNow(const Change& change) {
  ++_told;
  Collider2D::Impl* first = change.a;
  Collider2D::Impl* second = change.b;
  const bool ta = IsTrigger(*first), tb = IsTrigger(*second);
  if ((!ta && tb) || (ta == tb && second->order < first->order)) std::swap(first, second);
  Send(*first, *second, change.enter);
  Send(*second, *first, change.enter);
}

// An object that went inactive or was destroyed hears nothing more.
void TriggerPairs::Send(Collider2D::Impl& self, Collider2D::Impl& other, bool enter) {
  GameObject& object = *self.object;
  if (enter) _scene.SendTriggerEnter(object, *other.component);
  else if (object.activeInHierarchy()) _scene.SendTriggerExit(object, *other.component);
}

}  // namespace ek
