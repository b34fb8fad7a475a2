/*
 * Lets bound level data request a background scene load by build index, or reload the current
 * scene, with the time scale first put back to 1.
 */
#include "engine/scene/SceneSwitcher.h"

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace ek {

void SceneSwitcher::Bind(ClassBuilder<SceneSwitcher>& b) {
  b.op("Load", &SceneSwitcher::Load);
  b.op("Reload", &SceneSwitcher::Reload);
}

void SceneSwitcher::Load(int buildIndex) {
  time().timeScale = 1;
  engine().scenes().LoadSceneAsync(buildIndex);
}

void SceneSwitcher::Reload() { Load(scene().buildIndex()); }

EK_REGISTER(SceneSwitcher)

}  // namespace ek
