#pragma once
// StarsDisplay: on the selection screen, the best saved stars of one level.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class GameObject;

class StarsDisplay : public Component {
  EK_COMPONENT(StarsDisplay)
 public:
  static void Bind(ClassBuilder<StarsDisplay>& b);
  void Start() override;

 private:
  std::vector<GameObject*> stars;  // each carries an Image
  std::string _starSprite;
  int levelCount = 0;  // the build index of the level shown
};

}  // namespace ek
