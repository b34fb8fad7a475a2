#pragma once
// SaveLevel: records progress when a level is finished. "Level" holds the largest build index
// of a finished level of the story and only ever grows. A level outside the story (the
// training ground) sets `_storyLevel` false: finishing it opens nothing.
#include "engine/scene/Component.h"

namespace ek {

class SaveLevel : public Component {
  EK_COMPONENT(SaveLevel)
 public:
  static void Bind(ClassBuilder<SaveLevel>& b);
  static inline SaveLevel* Instance = nullptr;  // the scene's; set before its first frame

  static constexpr const char* Level = "Level";

  void Start() override;
  void OnDestroy() override;
  void LevelSave();

 private:
  bool _storyLevel = true;
};

}  // namespace ek
