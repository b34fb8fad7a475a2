/*
 * Turns each button action into a build index and sends it through the one Load, which hands it to
 * LoadScene. With no _loadScene set, the buttons do nothing.
 */
#include "game/flow/LevelNavigator.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "game/flow/LoadScene.h"

namespace ek {

void LevelNavigator::Bind(ClassBuilder<LevelNavigator>& b) {
  b.field("_loadScene", &LevelNavigator::_loadScene);
  b.field("_nextLevel", &LevelNavigator::_nextLevel);
  b.getter("NextBuildIndex", &LevelNavigator::NextBuildIndex);
  b.op("RestartLevel", &LevelNavigator::RestartLevel);
  b.op("NextLevel", &LevelNavigator::NextLevel);
  b.op("ToMenu", &LevelNavigator::ToMenu);
}

int LevelNavigator::NextBuildIndex() const {
  // An index set in the level data is returned as it is, without being compared with the scene
  // count.
  if (_nextLevel != FollowingScene) return _nextLevel;
  const int following = scene().buildIndex() + 1;
  // Past the end of the build order there is no next level: the way leads home.
  const SceneManager* scenes = scene().manager();
  // With 5 scenes, level 3 leads to 4, but level 4 gives 5, which is not below 5, so the menu is
  // returned. Without a manager the count is 0 and the menu is returned too.
  const int count = scenes ? scenes->sceneCount() : 0;
  return following < count ? following : MenuScene;
}

void LevelNavigator::RestartLevel() { Load(scene().buildIndex()); }
void LevelNavigator::NextLevel() { Load(NextBuildIndex()); }
void LevelNavigator::ToMenu() { Load(MenuScene); }

void LevelNavigator::Load(int buildIndex) {
  if (_loadScene) _loadScene->OnLoadLevel(buildIndex);
}

EK_REGISTER(LevelNavigator)

}  // namespace ek
