#pragma once
// StarCount: the level's star counter ("2 / 3") and, at the finish, the keeper of the best
// star count of each level under "Star Count Level <build index>"; the best never drops. A star
// taken pops `_animator` (the star icon beside the count; the counter's own when unset).
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class Animator;
class Text;

class StarCount : public Component {
  EK_COMPONENT(StarCount)
 public:
  static void Bind(ClassBuilder<StarCount>& b);
  static inline StarCount* Instance = nullptr;  // the scene's; set before its first frame

  static constexpr int StarsPerLevel = 3;
  static constexpr const char* Play = "Play";
  // The saved best of the level with that build index: "Star Count Level 3".
  static std::string KeyFor(int buildIndex);

  void Start() override;
  void OnDestroy() override;

  void TakeStar();
  void SaveStars();
  int CollectedStars() const { return collectedStars; }

 private:
  void ChangeStarValue();

  Text* _text = nullptr;
  Animator* _animator = nullptr;
  int collectedStars = 0;
};

}  // namespace ek
