#pragma once
// LevelNavigator: where the buttons of a level's panels lead: the same level again, the next
// level, the menu. Every way goes through the level's LoadScene, so each one counts toward
// the load advert and shows the loading screen.
#include "engine/scene/Component.h"

namespace ek {

class LoadScene;

class LevelNavigator : public Component {
  EK_COMPONENT(LevelNavigator)
 public:
  static void Bind(ClassBuilder<LevelNavigator>& b);

  static constexpr int MenuScene = 0;
  static constexpr int FollowingScene = -1;  // _nextLevel's default: the next build index

  void RestartLevel();
  void NextLevel();
  void ToMenu();
  int NextBuildIndex() const;

 private:
  void Load(int buildIndex);

  LoadScene* _loadScene = nullptr;
  int _nextLevel = FollowingScene;  // the last level of the game leads back to the menu
};

}  // namespace ek
