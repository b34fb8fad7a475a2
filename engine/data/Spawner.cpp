// Placeholder until the prefab loader lands: spawning is not available yet.
#include "engine/data/Value.h"
#include "engine/scene/Component.h"

namespace ek {
GameObject* Component::Instantiate(const Prefab&, Vec3, Vec3, Transform*) { return nullptr; }
GameObject* Component::Instantiate(const Prefab&, Transform*) { return nullptr; }
}  // namespace ek
