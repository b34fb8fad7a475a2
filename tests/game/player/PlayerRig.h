#pragma once
// A player as the level data puts it together, built in code for the player tests: a dynamic
// body, a box collider, the animation state machine and every player component, with a feet
// point for the ground test and a sword point in front.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Joystick.h"
#include "game/player/DamageHit.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerMover.h"
#include "tests/support/TestWorld.h"

namespace ek::test {

inline std::vector<std::string> GameLayers() {
  return {"Default", "Ground", "Player", "Enemy", "Box", "Lever", "Training", "CampFire"};
}

inline LayerMask MaskOf(Scene& scene, const char* layer) { return LayerMask::Of(scene.LayerIndex(layer)); }

// Sets a level-data field through the registry, as a scene file would.
inline void SetLevelField(Component& c, const char* field, const Value& v) {
  std::string error;
  if (!Registry::SetField(c, field, v, &error)) ADD_FAILURE() << field << ": " << error;
}

struct PlayerRig {
  GameObject* object = nullptr;
  GameObject* feet = nullptr;
  GameObject* swordPoint = nullptr;
  Joystick* joystick = nullptr;
  Body* body = nullptr;
  Animator* animator = nullptr;
  Player* player = nullptr;
  PlayerMover* mover = nullptr;
  PlayerAttack* attack = nullptr;
  PlayerInventory* inventory = nullptr;
  PlayerCollision* collision = nullptr;
  DamageHit* hit = nullptr;

  PlayerRig(TestWorld& w, Vec3 position = {0, 0, 0}) {
    GameObject& hud = w.Object("Joystick");
    joystick = &hud.AddComponent<Joystick>();

    object = &w.Object("Player", nullptr, position);
    object->SetLayer(w.scene->LayerIndex("Player"));
    body = &object->AddComponent<Body>();
    body->SetFixedRotation(true);
    body->SetGravityScale(PlayerMover::kGravityScale);
    object->AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
    animator = &object->AddComponent<Animator>();
    player = &object->AddComponent<Player>();
    mover = &object->AddComponent<PlayerMover>();
    attack = &object->AddComponent<PlayerAttack>();
    inventory = &object->AddComponent<PlayerInventory>();
    collision = &object->AddComponent<PlayerCollision>();
    hit = &object->AddComponent<DamageHit>();

    feet = &w.Object("Feet", &object->transform(), {0, -0.8f, 0});
    swordPoint = &w.Object("SwordPoint", &object->transform(), {0.7f, 0, 0});

    SetLevelField(*mover, "_joystick", Value(static_cast<Component*>(joystick)));
    SetLevelField(*mover, "_moveSpeed", 5.0f);
    SetLevelField(*mover, "_ladderSpeed", 3.0f);
    SetLevelField(*mover, "_jumpForce", 9.0f);
    SetLevelField(*mover, "_groundChack", Value(&feet->transform()));
    SetLevelField(*mover, "_range", 0.2f);
    SetLevelField(*mover, "_whatIsGrounds", MaskOf(*w.scene, "Ground"));
  }
};

// A static ground strip on the "Ground" layer, tagged "Ground", whose top is at y = 0.
inline GameObject& AddGround(TestWorld& w, float width = 40) {
  GameObject& g = w.Object("Ground", nullptr, {0, -0.5f, 0});
  g.SetTag("Ground");
  g.SetLayer(w.scene->LayerIndex("Ground"));
  g.AddComponent<Body>().SetBodyType(BodyType::Static);
  g.AddComponent<BoxCollider>().SetSize({width, 1});
  return g;
}

}  // namespace ek::test
