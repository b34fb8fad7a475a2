#pragma once
// LoadScene: loads a scene by build index behind a loading screen whose fill shows the load's
// progress (the new scene is let in once the bar is full), and shows an interstitial on every fourth load request (counted in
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
  static constexpr float FillSeconds = 0.2f;        // the bar's quickest way from empty to full

  // The fill for a load's progress: full once the load reaches ActivationProgress.
  static float FillFor(float progress);
  // The fill to show `seconds` after showing `shown`: toward FillFor(progress), never back and
  // never faster than empty to full in FillSeconds, so a load done in one step still reads as
  // progress rather than a bar that is full at once.
  static float NextFill(float shown, float progress, float seconds);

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
