#pragma once
// StarDisplay: the level's row of star images, lit one by one as stars are taken.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class Image;

class StarDisplay : public Component {
  EK_COMPONENT(StarDisplay)
 public:
  static void Bind(ClassBuilder<StarDisplay>& b);
  static inline StarDisplay* Instance = nullptr;  // the scene's; set before its first frame

  void Start() override;
  void OnDestroy() override;
  void TakeStar();

 private:
  void OpenStar();  // lights the first _starCount images; more stars than images light them all

  std::vector<Image*> _star;
  std::string _starSprite;
  int _starCount = 0;
};

}  // namespace ek
