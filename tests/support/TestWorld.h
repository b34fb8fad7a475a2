#pragma once
// A small world for tests: an engine with an in-memory store and one scene built in code.
//
//   TestWorld w;
//   GameObject& player = w.Object("Player");
//   auto& p = player.AddComponent<Player>();
//   w.Begin();            // the scene goes live: Awake/OnEnable for all, Start before the first step
//   w.RunSeconds(1.0);    // frames of exactly 1/60 s, as headless runs do
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"

namespace ek::test {

class TestWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit TestWorld(std::vector<std::string> layers = {}) {
    engine.log.echo = false;
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    auto s = std::make_unique<Scene>(engine, "Test", 0);
    if (!layers.empty()) s->SetLayers(std::move(layers));
    _pending = std::move(s);
    scene = _pending.get();
  }

  GameObject& Object(std::string name, Transform* parent = nullptr, Vec3 position = {}) {
    GameObject& g = scene->CreateObject(std::move(name), parent);
    g.transform().SetLocalPosition(position);
    if (scene->begun()) scene->GoLive(g);
    return g;
  }

  // The scene goes live inside the engine.
  void Begin() { engine.scenes().Adopt(std::move(_pending)); }

  void Frame() { engine.Frame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs whole frames until at least `seconds` of game time have passed.
  void RunSeconds(double seconds) {
    const double end = engine.time.time + seconds - 1e-9;
    while (engine.time.time < end) Frame();
  }
  PreferenceStore& prefs() { return engine.prefs(); }

  Engine engine;
  Scene* scene;

 private:
  std::unique_ptr<Scene> _pending;
};

}  // namespace ek::test
