#pragma once
// SellerDialog: shows the merchant's talk once the shop is open (the Seller2 lines) in the current
// language, once, before its first frame. Texts already shown keep their language until the scene
// is loaded again.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class SellerDialog : public Component {
  EK_COMPONENT(SellerDialog)
 public:
  static void Bind(ClassBuilder<SellerDialog>& b);

  void Start() override;

 private:
  Text* _msg1 = nullptr;
  Text* _msg2 = nullptr;
  Text* _msg3 = nullptr;
};

}  // namespace ek
