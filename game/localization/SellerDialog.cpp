/*
 * Fills three bound widgets with Seller2_1ID to Seller2_3ID in order, skipping absent ones; the
 * Seller1 lines belong to SellerDialog2, so class and identifier numbers cross.
 */
#include "game/localization/SellerDialog.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void SellerDialog::Bind(ClassBuilder<SellerDialog>& b) {
  b.field("_msg1", &SellerDialog::_msg1);
  b.field("_msg2", &SellerDialog::_msg2);
  b.field("_msg3", &SellerDialog::_msg3);
}

void SellerDialog::Start() {
  BindText(*this, _msg1, TextId::Seller2_1ID);
  BindText(*this, _msg2, TextId::Seller2_2ID);
  BindText(*this, _msg3, TextId::Seller2_3ID);
}

EK_REGISTER(SellerDialog)

}  // namespace ek
