#include "app/UnusedComponents.h"

#include <ostream>
#include <set>

#include "engine/data/DataSceneSource.h"
#include "engine/data/LevelLoader.h"

namespace ek {

namespace {

// Collects the component types a scene reaches, following every template once. A map's objects
// are the scene's own: the loader places them with it.
class UsedTypes {
 public:

  void Object(const ObjectDef& object) {
    for (const auto& component : object.components) Component(component);
    for (const auto& child : object.children) Object(child);
  }

  const std::set<std::string>& types() const { return _types; }

 private:
  void Component(const ComponentDef& component) {
    _types.insert(component.type);
    for (const auto& field : component.fields)
      if (field.shape == FieldDef::Shape::Plain) Template(field.value);
  }

  // A prefab field, or a list of them: the copies it spawns during play.
  void Template(const Value& value) {
    if (const auto* list = value.get<ValueList>()) {
      for (const auto& element : *list) Template(element);
    } else if (const auto* prefab = value.get<Prefab>(); prefab && prefab->def) {
      if (_followed.insert(prefab->path.str()).second) Object(*prefab->def);
    }
  }

  std::set<std::string> _types;
  std::set<std::string> _followed;  // template files already walked
};

}  // namespace

std::vector<std::string> UnusedComponents(LevelLoader& loader, const std::vector<std::string>& buildOrder,
                                          std::vector<std::string>& errors) {
  UsedTypes used;
  for (const auto& path : buildOrder)
    if (auto scene = loader.LoadScene(path, errors))
      for (const auto& object : scene->objects) used.Object(object);
  std::vector<std::string> unused;
  for (const ClassInfo* info : Registry::Get().All())
    if (info->create && !used.types().contains(info->name)) unused.push_back(info->name);
  return unused;
}

void PrintUnusedComponents(const std::string& dataDir, std::ostream& out) {
  std::vector<std::string> buildOrder, problems;  // check has reported the problems already
  std::string error;
  if (!DataSceneSource::ReadBuildOrder(dataDir, buildOrder, error)) return;
  LevelLoader loader(dataDir);
  for (const auto& name : UnusedComponents(loader, buildOrder, problems))
    out << "unused: component " << name << " is placed by no scene of the build order\n";
}

}  // namespace ek
