#pragma once
// TriggerPairs: which colliders are inside which trigger areas, and the moments that say so.
// During a step Box2D's contact callbacks only record pairs that began or ended touching;
// after it the pairs are updated and told to the components of both objects. Changes the
// world makes itself (a collider leaving, a fixture rebuilt, a body changing type) are told
// here too, so every pair gets exactly one enter and one exit.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsRecords.h"

namespace ek {

class Scene;

class TriggerPairs : public b2ContactListener {
 public:
  explicit TriggerPairs(Scene& scene) : _scene(scene) {}

  // Box2D's callbacks; outside a step the world accounts for every change itself.
  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }
  void SetRecording(bool recording) { _recording = recording; }

  // After the step: pairs that began or ended are told.
  void DispatchRecorded();
  // The collider leaves every area it is in (and every collider leaves its area), now.
  void LeaveAll(Collider2D::Impl& collider);
  // Box2D will not report on this collider's pairs (its fixture was rebuilt, its body changed
  // type): after the next step they are compared with Box2D's contacts.
  void MarkForCheck(Collider2D::Impl& collider);
  std::vector<Collider2D::Impl*> TakeMarked();
  void Check(const std::vector<Collider2D::Impl*>& colliders);
  void ForgetDead();  // before dead records are freed
  // Box2D never pairs two bodies that are both kinematic or static, so the world tests such
  // pairs itself after each step and tells here whether they overlap now.
  void Settle(Collider2D::Impl& a, Collider2D::Impl& b, bool overlapping);
  // Whether Box2D would let the two meet (their layers collide; one of them is a trigger).
  static bool CanPair(const Collider2D::Impl& a, const Collider2D::Impl& b) {
    return a.fixture && b.fixture && CanPair(*a.fixture, *b.fixture);
  }
  static bool CanPair(const b2Fixture& a, const b2Fixture& b);
  // Whether their shapes overlap where their bodies stand now.
  static bool ShapesOverlap(const Collider2D::Impl& a, const Collider2D::Impl& b) {
    return ShapesOverlap(*a.fixture, *b.fixture);
  }
  static bool ShapesOverlap(const b2Fixture& a, const b2Fixture& b);

  // Pairs told to have begun or ended touching since the world was made.
  std::uint64_t told() const { return _told; }

 private:
  struct Change {
    Collider2D::Impl* a;
    Collider2D::Impl* b;
    bool enter;
  };
  void Record(b2Contact* contact, bool begin);
  void Tell(Collider2D::Impl& a, Collider2D::Impl& b, bool enter);
  void TellNow(const Change& change);
  void Send(Collider2D::Impl& self, Collider2D::Impl& other, bool enter);
  static bool TouchingInBox2D(const Collider2D::Impl& a, const Collider2D::Impl& b);

  Scene& _scene;
  std::vector<Change> _recorded;
  std::vector<Change> _deferred;  // changes told after the calls now running
  std::vector<Collider2D::Impl*> _marked;
  bool _recording = false;
  bool _telling = false;
  std::uint64_t _told = 0;
};

}  // namespace ek
