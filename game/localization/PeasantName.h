#pragma once
// PeasantName: shows the peasant's name over the dialog panel in the current language, once, before
// its first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class PeasantName : public Component {
  EK_COMPONENT(PeasantName)
 public:
  static void Bind(ClassBuilder<PeasantName>& b);

  void Start() override;

 private:
  Text* _peasant = nullptr;
};

}  // namespace ek
