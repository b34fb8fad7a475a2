/*
 * Turns operations bound by name into background load requests to the manager running the
 * component's scene.
 */
#include "engine/scene/SceneSwitcher.h"

#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace ek {

void SceneSwitcher::Bind(ClassBuilder<SceneSwitcher>& b) {
  b.op("Load", &SceneSwitcher::Load);
  b.op("Reload", &SceneSwitcher::Reload);
}

// The time scale returns to 1 even when no manager takes the request.
void SceneSwitcher::Load(int buildIndex) {
  time().timeScale = 1;
  if (SceneManager* scenes = scene().manager()) scenes->LoadSceneAsync(buildIndex);
}

void SceneSwitcher::Reload() { Load(scene().buildIndex()); }

EK_REGISTER(SceneSwitcher)

}  // namespace ek
