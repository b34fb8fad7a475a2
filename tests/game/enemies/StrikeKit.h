#pragma once
// Helpers for the tests of what the player strikes: level-data fields set through the
// registry (as scene files set them), templates built in code, and a recorder of events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/LevelDefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace ek::test {

// Sets a level-data field by its registered name; fails the test when the registry refuses.
inline void SetField(Component& c, std::string_view field, const Value& v) {
  std::string error;
  EXPECT_TRUE(Registry::SetField(c, field, v, &error)) << c.TypeName() << "." << field << ": " << error;
}

// A template of one empty object with the given name and tag.
inline Prefab MakeTemplate(const std::string& name, const std::string& tag = "Untagged") {
  auto def = std::make_shared<ObjectDef>();
  def->name = name;
  def->tag = tag;
  def->prefabRoot = true;
  return Prefab{InternedName("prefabs/" + name + ".json"), def};
}

// Every live object with this name, in creation order.
inline std::vector<GameObject*> ObjectsNamed(const Scene& scene, std::string_view name) {
  std::vector<GameObject*> out;
  for (const auto& o : scene.objects())
    if (!o->IsDestroyed() && o->name() == name) out.push_back(o.get());
  return out;
}

// Records named moments in order: events of several sources end up in one list.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

}  // namespace ek::test
