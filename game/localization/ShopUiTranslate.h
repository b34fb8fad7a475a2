#pragma once
// ShopUiTranslate: shows the shop's section titles, goods and the labels of its many buttons in the
// current language, once, before its first frame. Texts already shown keep their language until the
// scene is loaded again.
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class Text;

class ShopUiTranslate : public Component {
  EK_COMPONENT(ShopUiTranslate)
 public:
  static void Bind(ClassBuilder<ShopUiTranslate>& b);

  void Start() override;

 private:
  Text* _elexir = nullptr;
  Text* _weapons = nullptr;
  Text* _redElexir = nullptr;
  Text* _greenElexir = nullptr;
  std::vector<Text*> _upgrade;
  std::vector<Text*> _buy;
  std::vector<Text*> _maximum;
};

}  // namespace ek
