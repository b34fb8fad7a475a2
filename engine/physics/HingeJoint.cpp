/*
 * Queues the hinge with the physics world, which creates the Box2D joint once this object's Body,
 * and the connected one if set, have entered it. Disabling or destroying takes it out again.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace ek {

void HingeJoint::Bind(ClassBuilder<HingeJoint>& b) {
  b.field("connectedBody", &HingeJoint::_connectedBody);
  b.field("anchor", &HingeJoint::_anchor);
}

void HingeJoint::OnEnable() { scene().System<PhysicsWorld>().AddJoint(*this); }

void HingeJoint::OnDisable() {
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RemoveJoint(*this);
}

void HingeJoint::OnDestroy() {
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RemoveJoint(*this);
}

EK_REGISTER(HingeJoint)

}  // namespace ek
