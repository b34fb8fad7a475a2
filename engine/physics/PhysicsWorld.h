#pragma once
// PhysicsWorld: the scene's physics (one per scene, `scene.System<PhysicsWorld>()`). It owns
// the Box2D world and keeps it and the scene's transforms in step:
//   before each step: what components enabled since the last step is created; bodies whose
//     objects code moved (or whose parents moved) are brought there;
//   the step: 0.02 s, fixed iteration counts, so two runs of the same input are identical;
//   after it: dynamic bodies write their pose back to their transforms, then the trigger
//     pairs that began or ended are dispatched to the components of both objects.
// Box2D is never touched from inside its own callbacks: they only record.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Value.h"

namespace ek {

class Body;
class Collider2D;
class HingeJoint;

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;

  // The scene's gravity (units/s²); each step follows the scene's value.
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // Colliders overlapping a circle on the layers of `mask`, in creation order. Triggers count;
  // disabled colliders and inactive objects are not in the world.
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, LayerMask mask, bool firstOnly = false);

  // How many trigger pairs began or ended touching since the world was made (each told to the
  // objects of both sides): what a benchmark compares to know two runs did the same work.
  std::uint64_t triggerPairsTold() const;

  // Creates now what was enabled since the last step (it is done before every step anyway).
  void ApplyPending();

  // Called by the components.
  void AddBody(Body& body);
  void RemoveBody(Body& body);
  void ApplySettings(Body& body);  // type, gravity scale, mass, fixed rotation or what it meets changed
  void Teleport(Body& body);       // its transform was just set: the body follows at once
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void RefreshCollider(Collider2D& collider);  // size, offset or trigger flag changed
  void AddJoint(HingeJoint& joint);
  void RemoveJoint(HingeJoint& joint);

  struct State;

 private:
  std::unique_ptr<State> _s;
};

}  // namespace ek
