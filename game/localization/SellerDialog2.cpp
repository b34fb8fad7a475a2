/*
 * Fills five bound widgets with Seller1_1ID to Seller1_5ID in order, each on its own, so an absent
 * widget leaves only its own line out; the Seller2 lines belong to SellerDialog, despite the 2
 * here.
 */
#include "game/localization/SellerDialog2.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void SellerDialog2::Bind(ClassBuilder<SellerDialog2>& b) {
  b.field("_msg1", &SellerDialog2::_msg1);
  b.field("_msg2", &SellerDialog2::_msg2);
  b.field("_msg3", &SellerDialog2::_msg3);
  b.field("_msg4", &SellerDialog2::_msg4);
  b.field("_msg5", &SellerDialog2::_msg5);
}

void SellerDialog2::Start() {
  BindText(*this, _msg1, TextId::Seller1_1ID);
  BindText(*this, _msg2, TextId::Seller1_2ID);
  BindText(*this, _msg3, TextId::Seller1_3ID);
  BindText(*this, _msg4, TextId::Seller1_4ID);
  BindText(*this, _msg5, TextId::Seller1_5ID);
}

EK_REGISTER(SellerDialog2)

}  // namespace ek
