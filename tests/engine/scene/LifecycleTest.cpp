#include <gtest/gtest.h>

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace ek;

namespace {

std::vector<std::string> g_calls;

class Probe : public Component {
  EK_COMPONENT(Probe)
 public:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { if (logFrames) Log("Update"); }
  void FixedUpdate() override { if (logFrames) Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const char* moment) { g_calls.push_back(gameObject().name() + "." + moment); }
  bool logFrames = false;
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); scene = std::make_unique<Scene>(engine, "Test", 0); }
  void TearDown() override { scene.reset(); }
  GameObject& Make(const std::string& name, Transform* parent = nullptr) {
    GameObject& g = scene->CreateObject(name, parent);
    g.AddComponent<Probe>();
    return g;
  }
  void Frame() {
    // The engine's frame, on a scene the test owns.
    engine.time.frameCount++;
    engine.time.time += 1.0 / 60;
    scene->FlushStarts();
    scene->UpdateAll();
    scene->RunDue();
    scene->LateUpdateAll();
    scene->SweepDestroyed();
  }
  Engine engine;
  std::unique_ptr<Scene> scene;
};

TEST_F(SceneFixture, LoadRunsAwakeAndEnableForAllBeforeAnyStart) {
  Make("A");
  Make("B");
  scene->Begin();
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable", "A.Start", "B.Start"}));
}

TEST_F(SceneFixture, InactiveObjectStartsWhenFirstActivated) {
  GameObject& a = Make("A");
  a.SetActive(false);
  scene->Begin();
  Frame();
  EXPECT_TRUE(g_calls.empty());
  a.SetActive(true);
  Frame();
  a.SetActive(false);
  a.SetActive(true);
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(SceneFixture, DeactivatingParentDisablesSubtreeAndDestroySweepsAtFrameEnd) {
  GameObject& p = Make("P");
  Make("C", &p.transform());
  scene->Begin();
  Frame();
  g_calls.clear();
  p.SetActive(false);
  EXPECT_FALSE(scene->FindByPath("P/C")->activeInHierarchy());
  scene->Destroy(p);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_EQ(scene->FindByPath("P"), nullptr);
}

}  // namespace
