#pragma once
// SaveLevel: records progress when a level is finished. "Level" holds the largest build index
// of a finished level and only ever grows.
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
};

}  // namespace ek
