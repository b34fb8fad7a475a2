#pragma once
// Builds objects from checked definitions. The objects are not live: a built scene begins
// when the scene manager activates it, a built copy goes live with Scene::GoLive. Nothing
// built keeps a pointer into the definitions.
#include <memory>

#include "engine/data/LevelDefs.h"

namespace ek {

class Services;
class Scene;
class GameObject;
class Transform;

// Every object of the scene file, with its fields and references set; not begun.
std::unique_ptr<Scene> BuildScene(Services& services, const SceneDef& def, int buildIndex);

// A copy of `def` under `parent`. References written "@./" resolve inside the copy, the others
// against the scene; one that finds nothing is left null (and logged).
GameObject& BuildObject(Scene& scene, const ObjectDef& def, Transform* parent);

}  // namespace ek
