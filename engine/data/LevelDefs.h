#pragma once
// Plain definitions of level data, read from scene and prefab files: the loader fills them,
// checks them, and the builder makes live objects from them. Nothing here points into the
// parsed JSON, and nothing built keeps a pointer into a definition.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Value.h"

namespace ek {

// "@A/B", "@A/B#Type", "@./B" (from the prefab root), "@." (the prefab root itself).
struct RefDef {
  std::string text;      // as written, for messages
  std::string path;      // "A/B"; "" with `relative` is the prefab root
  std::string type;      // "" when no component is named
  bool relative = false;
  // Parses "@..."; nullopt when the text is not a reference.
  static std::optional<RefDef> Parse(const std::string& text);
};

struct CallDef {
  RefDef target;
  std::string operation;
  std::optional<int> arg;
};

// One field value of a component, converted to the field's type. References, layer names
// and call targets stay by name until objects exist.
struct FieldDef {
  enum class Shape { Plain, Ref, RefList, Layers, Calls };
  std::string name;
  Shape shape = Shape::Plain;
  FieldKind kind = FieldKind::Int;  // the field's kind (the element's, for lists of references)
  std::string componentType;        // Component references: the type the field holds
  Value value;                      // Plain
  std::vector<std::optional<RefDef>> refs;  // Ref (one; nullopt is null) or RefList
  std::vector<std::string> layers;  // Layers: names of the scene's layers
  std::vector<CallDef> calls;       // Calls
  std::string file;  // the file that wrote this value when not its object's own (a placement's "set", a map)
};

struct ComponentDef {
  std::string type;
  const ClassInfo* info = nullptr;  // the registry's entry for `type` (the registry outlives every definition)
  bool enabled = true;
  std::vector<FieldDef> fields;  // in file order; later entries override earlier ones
};

class BuildPlan;  // LevelBuilder.cpp: how copies of a definition are made

// The build plan of an object definition, made when its first copy is built and kept for the
// next ones. Copying a definition copies no plan: the copy may be changed before it is built,
// while a definition once built from stays as it is (prefabs are shared read-only).
class PlanSlot {
 public:
  PlanSlot() = default;
  PlanSlot(const PlanSlot&) noexcept {}
  PlanSlot& operator=(const PlanSlot&) noexcept {
    plan.reset();
    return *this;
  }
  mutable std::shared_ptr<const BuildPlan> plan;
};

struct ObjectDef {
  std::string file;  // the file this object was written in, for messages
  std::string name = "GameObject";
  std::string tag = "Untagged";
  std::string layer = "Default";
  Vec3 position{};
  Vec3 rotation{};
  Vec3 scale{1, 1, 1};
  bool active = true;
  bool prefabRoot = false;  // "@./" references inside count from here
  std::string prefabFile;   // the prefab this copy was placed from ("" when written in place)
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
  int height = 1;  // generations of objects from this one down, itself included
  PlanSlot plan;
};

struct SceneDef {
  std::string file;
  std::string name;
  std::vector<std::string> layers{"Default"};
  // Pairs of layers that do not collide; every other pair does.
  std::vector<std::pair<std::string, std::string>> ignoreCollisions;
  Vec2 gravity{0, -9.81f};
  std::vector<ObjectDef> objects;
};

}  // namespace ek
