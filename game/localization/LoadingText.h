#pragma once
// LoadingText: shows the loading screen's caption in the current language, once, before its first
// frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class LoadingText : public Component {
  EK_COMPONENT(LoadingText)
 public:
  static void Bind(ClassBuilder<LoadingText>& b);

  void Start() override;

 private:
  Text* _loadingText = nullptr;
};

}  // namespace ek
