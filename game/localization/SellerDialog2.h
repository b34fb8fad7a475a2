#pragma once
// SellerDialog2: shows the merchant's first talk (the Seller1 lines) in the current language, once,
// before its first frame. Texts already shown keep their language until the scene is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class SellerDialog2 : public Component {
  EK_COMPONENT(SellerDialog2)
 public:
  static void Bind(ClassBuilder<SellerDialog2>& b);

  void Start() override;

 private:
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
  Text* _msg3 = nullptr;
  Text* _msg4 = nullptr;
  Text* _msg5 = nullptr;
};

}  // namespace ek
