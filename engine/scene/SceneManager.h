#pragma once
// SceneManager: one active scene at a time, addressed by build index. A load runs in the
// background of the frames: its progress climbs to 0.9 while the scene is read and checked,
// stays there while activation is held back, and reaches 1 (done) when the new scene takes
// over at the end of a frame. A scene that fails its checks is refused with the message and
// the current scene stays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ek {

class Services;
class Scene;

// A scene read and checked, ready to be built into live objects.
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
  virtual std::unique_ptr<Scene> Build(Services& services, int buildIndex, std::string* error) const = 0;
};

// Where scenes come from: the data folder's build order, or a test's own list.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int SceneCount() const = 0;
  virtual std::string SceneName(int buildIndex) const = 0;
  // Reads and checks; null with `error` set when the scene is refused.
  virtual std::unique_ptr<PreparedScene> Prepare(int buildIndex, std::string* error) = 0;
};

struct AsyncLoad {
  int buildIndex = -1;
  float progress = 0;               // 0..0.9 while preparing; 1 when done
  bool isDone = false;
  bool allowSceneActivation = true; // false holds the load at 0.9
  bool failed = false;
  std::string error;
};

class SceneManager {
 public:
  explicit SceneManager(Services& services);
  ~SceneManager();

  void SetSource(std::unique_ptr<SceneSource> source);
  SceneSource* source() const { return _source.get(); }
  int sceneCount() const;

  Scene* active() const { return _active.get(); }
  int activeBuildIndex() const;

  // Loads at once (start of a run, tests): false with `error` when refused.
  bool LoadScene(int buildIndex, std::string* error = nullptr);
  // Makes a scene built in code the active one (tests, tools) and begins it.
  Scene& Adopt(std::unique_ptr<Scene> scene);
  // Requests a background load; a newer request replaces one still pending.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  // True from a background load's request until its scene takes over or is refused.
  bool loading() const { return _pending != nullptr; }
  // Advances a pending load; the engine calls it at the end of every frame.
  void Tick();
  // Refusals are reported here (the run then exits 1); also printed to stderr.
  std::function<void(const std::string&)> onRefused;
  const std::string& lastError() const { return _lastError; }

 private:
  bool Activate(int buildIndex, const PreparedScene& prepared, std::string* error);
  void Refuse(AsyncLoad& load, const std::string& error);

  Services& _services;
  std::unique_ptr<SceneSource> _source;
  std::unique_ptr<Scene> _active;
  std::shared_ptr<AsyncLoad> _pending;
  std::unique_ptr<PreparedScene> _prepared;
  std::string _lastError;
};

}  // namespace ek
