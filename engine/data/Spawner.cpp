// Spawning copies of templates: the copy is built from the prefab's definition and goes live
// at once (Awake/OnEnable now, Start before its first step).
#include "engine/data/LevelBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ek {

GameObject* Component::Instantiate(const Prefab& prefab, Vec3 position, Vec3 eulerAngles, Transform* parent) {
  if (!prefab.def || _destroyed) return nullptr;
  GameObject& copy = BuildObject(scene(), *prefab.def, parent);
  copy.transform().SetPosition(position);
  copy.transform().SetEulerAngles(eulerAngles);
  scene().GoLive(copy);
  return &copy;
}

GameObject* Component::Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab.def || _destroyed) return nullptr;
  GameObject& copy = BuildObject(scene(), *prefab.def, parent);
  scene().GoLive(copy);
  return &copy;
}

}  // namespace ek
