#pragma once
// Pieces the flow tests share: a build order of empty scenes, and level-data setters.
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace ek::test {

// `count` empty scenes; a load of any of them succeeds.
class EmptyScenes : public SceneSource {
 public:
  explicit EmptyScenes(int count, std::function<void()> onBuild = {}) : _count(count), _onBuild(std::move(onBuild)) {}
  int SceneCount() const override { return _count; }
  std::string SceneName(int buildIndex) const override { return "Scene" + std::to_string(buildIndex); }
  std::unique_ptr<PreparedScene> Prepare(int, std::string*) override { return std::make_unique<Empty>(_onBuild); }

 private:
  struct Empty : PreparedScene {
    explicit Empty(std::function<void()> onBuild) : onBuild(std::move(onBuild)) {}
    std::function<void()> onBuild;  // runs as the new scene is built, while the old one still stands
    std::unique_ptr<Scene> Build(Services& services, int buildIndex, std::string*) const override {
      if (onBuild) onBuild();
      return std::make_unique<Scene>(services, "Scene" + std::to_string(buildIndex), buildIndex);
    }
  };
  int _count;
  std::function<void()> _onBuild;
};

inline void Set(Component& c, const char* field, const Value& v) {
  std::string error;
  if (!Registry::SetField(c, field, v, &error)) ADD_FAILURE() << field << ": " << error;
}
inline Value Ref(Component& c) { return Value(static_cast<Component*>(&c)); }
inline Value Ref(GameObject& g) { return Value(&g); }
template <class T>
Value Refs(const std::vector<T*>& items) {
  ValueList list;
  for (T* item : items) list.push_back(Ref(*item));
  return Value(std::move(list));
}

}  // namespace ek::test
