#include "game/flow/LoadScene.h"

#include <algorithm>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "game/flow/AdManager.h"

namespace ek {

void LoadScene::Bind(ClassBuilder<LoadScene>& b) {
  b.field("_invisPanel", &LoadScene::_invisPanel);
  b.field("_loadCanvas", &LoadScene::_loadCanvas);
  b.field("_slider", &LoadScene::_slider);
  b.state("_restartCount", &LoadScene::_restartCount);
  b.op("OnLoadLevel", &LoadScene::OnLoadLevel);
}

float LoadScene::FillFor(float progress) { return std::clamp(progress / ActivationProgress, 0.0f, 1.0f); }

float LoadScene::NextFill(float shown, float progress, float seconds) {
  const float step = std::max(0.0f, seconds) / FillSeconds;
  return std::max(shown, std::min(FillFor(progress), shown + step));
}

void LoadScene::Start() { _restartCount = services().prefs().GetInt(RestartCount); }

void LoadScene::OnLoadLevel(int number) {
  PreferenceStore& prefs = services().prefs();
  if (_restartCount < LoadsBetweenAdverts) {
    prefs.SetInt(RestartCount, prefs.GetInt(RestartCount) + 1);
  } else {
    prefs.SetInt(RestartCount, 0);
    if (AdManager::Instance) AdManager::Instance->ShowInterstitaAD();
  }
  time().timeScale = 1;
  if (_invisPanel) _invisPanel->SetActive(true);
  StartCoroutine(AsyngLevel(number));
}

Routine LoadScene::AsyngLevel(int index) {
  co_await WaitForSeconds(LoadDelaySeconds);
  if (_loadCanvas) _loadCanvas->SetActive(true);
  SceneManager* scenes = scene().manager();
  if (!scenes) co_return;  // a scene no manager runs has nowhere to go
  auto load = scenes->LoadSceneAsync(index);
  load->allowSceneActivation = false;
  // The new scene replaces this one, and this routine with it, once the load is done.
  float fill = 0;
  while (!load->isDone) {
    if (load->failed) {
      GiveUpLoad();
      co_return;
    }
    fill = NextFill(fill, load->progress, time().unscaledDeltaTime);
    if (_slider) _slider->SetFillAmount(fill);
    if (load->progress >= ActivationProgress && fill >= 1 && !load->allowSceneActivation)
      load->allowSceneActivation = true;
    co_await NextFrame();
  }
}

// A scene that is refused (reported by the scene manager) leaves the player where they were,
// with the screen usable again rather than stuck behind the loading panel.
void LoadScene::GiveUpLoad() {
  if (_loadCanvas) _loadCanvas->SetActive(false);
  if (_invisPanel) _invisPanel->SetActive(false);
}

EK_REGISTER(LoadScene)

}  // namespace ek
