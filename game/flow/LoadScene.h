#pragma once
// LoadScene: loads a scene by build index behind a loading screen whose fill shows the load's
// progress, and shows an interstitial on every fourth load request (counted in
// "RestartCount", which survives restarts).
#include "engine/scene/Component.h"

namespace ek {

class GameObject;
class Image;

class LoadScene : public Component {
  EK_COMPONENT(LoadScene)
 public:
  static void Bind(ClassBuilder<LoadScene>& b);

  static constexpr const char* RestartCount = "RestartCount";
  static constexpr int LoadsBetweenAdverts = 3;     // the 4th request shows one
  static constexpr float LoadDelaySeconds = 1.2f;   // the request's panel shows this long first
  static constexpr float ActivationProgress = 0.9f; // a held load stops here

  // The fill for a load's progress: full once the load reaches ActivationProgress.
  static float FillFor(float progress);

  void Start() override;
  void OnLoadLevel(int number);

 private:
  Routine AsyngLevel(int index);
  void GiveUpLoad();

  GameObject* _invisPanel = nullptr;
  GameObject* _loadCanvas = nullptr;
  Image* _slider = nullptr;
  int _restartCount = 0;
};

}  // namespace ek
