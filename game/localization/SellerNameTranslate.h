#pragma once
// SellerNameTranslate: shows the merchant's name over the dialog panel in the current language,
// once, before its first frame. Texts already shown keep their language until the scene is loaded
// again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class SellerNameTranslate : public Component {
  EK_COMPONENT(SellerNameTranslate)
 public:
  static void Bind(ClassBuilder<SellerNameTranslate>& b);

  void Start() override;

 private:
  Text* _playerName = nullptr;
};

}  // namespace ek
