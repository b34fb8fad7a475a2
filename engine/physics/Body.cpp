/*
 * Forwards a component's settings, velocity and pushes to its Box2D body while it has one, and
 * holds them in plain fields while it has none. `_impl` decides between the two: setters store the
 * field first and then call ApplySettings, which gets only the component and so must find the new
 * value there. A velocity set without a record waits in the pending pair until TakePendingVelocity
 * hands it over.
 */
#include "engine/physics/Body.h"

#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace ek {

void Body::Bind(ClassBuilder<Body>& b) {
  // Written by name in files; set through SetBodyType so that a live body changes at once.
  b.info().fields.push_back({"bodyType", FieldType{FieldKind::Enum, {}, {"dynamic", "kinematic", "static"}}, true,
                             [](const Component& c) { return Value(static_cast<int>(static_cast<const Body&>(c).bodyType())); },
                             [](Component& c, const Value& v) {
                               // Accepts 0 to 2, the enum's range; another number or a value that
                               // is no int leaves the type as it was.
                               if (auto i = v.get<int>(); i && *i >= 0 && *i <= static_cast<int>(BodyType::Static))
                                 static_cast<Body&>(c).SetBodyType(static_cast<BodyType>(*i));
                             }});
  b.property("gravityScale", &Body::gravityScale, &Body::SetGravityScale);
  b.property("mass", &Body::mass, &Body::SetMass);
  b.property("fixedRotation", &Body::fixedRotation, &Body::SetFixedRotation);
  b.property("meetsDynamicBodies", &Body::meetsDynamicBodies, &Body::SetMeetsDynamicBodies);
  b.getter("velocity", &Body::velocity);
}

PhysicsWorld* Body::world() const { return &scene().System<PhysicsWorld>(); }

void Body::SetBodyType(BodyType type) {
  _bodyType = type;
  if (_impl) world()->ApplySettings(*this);
}

Vec2 Body::velocity() const {
  if (_impl) return FromB2(_impl->body->GetLinearVelocity());
  return _hasPendingVelocity ? _pendingVelocity : Vec2{};
}

void Body::SetVelocity(Vec2 v) {
  if (_impl) {
    // While `driven` is set, the velocity goes into the record and the Box2D body keeps its
    // current one, which velocity() goes on reporting.
    if (_impl->driven) _impl->keptVelocity = ToB2(v);
    else _impl->body->SetLinearVelocity(ToB2(v));
  } else {
    KeepVelocity(v);
  }
}

// Box2D turns in radians per second: pi / kDegToRad gives 180 degrees.
float Body::angularVelocity() const { return _impl ? _impl->body->GetAngularVelocity() / kDegToRad : 0.0f; }

void Body::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_impl) world()->ApplySettings(*this);
}

void Body::SetMass(float mass) {
  _mass = mass;
  if (_impl) world()->ApplySettings(*this);
}

void Body::SetFixedRotation(bool fixed) {
  _fixedRotation = fixed;
  if (_impl) world()->ApplySettings(*this);
}

void Body::SetMeetsDynamicBodies(bool meets) {
  _meetsDynamicBodies = meets;
  if (_impl) world()->ApplySettings(*this);
}

void Body::AddForce(Vec2 force) {
  // An enabled body may still be queued, so the queue is applied first to give the force a body to
  // act on. If there is still no record, the force is dropped, not kept as a velocity would be.
  // The `true` wakes a sleeping body.
  if (!_impl && isActiveAndEnabled()) world()->ApplyPending();
  if (_impl) _impl->body->ApplyForceToCenter(ToB2(force), true);
}

void Body::AddImpulse(Vec2 impulse) {
  if (!_impl && isActiveAndEnabled()) world()->ApplyPending();
  if (_impl) _impl->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Body::MovePosition(Vec2 position) {
  // The current z is carried over, so a 2D move leaves depth alone.
  const Vec3 now = transform().position();
  transform().SetPosition({position.x, position.y, now.z});
  if (_impl) world()->Teleport(*this);
}

std::optional<Vec2> Body::TakePendingVelocity() {
  if (!_hasPendingVelocity) return std::nullopt;
  // Clearing the flag hands each kept velocity out once; a second call returns nullopt until
  // KeepVelocity runs again.
  _hasPendingVelocity = false;
  return _pendingVelocity;
}

void Body::Awake() {}

void Body::OnEnable() { world()->AddBody(*this); }

void Body::OnDisable() {
  // FindSystem, unlike world(), may give null, so leaving does not create a physics world just to
  // be removed from it.
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RemoveBody(*this);
}

void Body::OnDestroy() {
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RemoveBody(*this);
}

EK_REGISTER(Body)

}  // namespace ek
