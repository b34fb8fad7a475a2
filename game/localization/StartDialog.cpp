/*
 * Fills four bound widgets with one identifier each, skipping absent ones.
 */
#include "game/localization/StartDialog.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void StartDialog::Bind(ClassBuilder<StartDialog>& b) {
  b.field("_msg1", &StartDialog::_msg1);
  b.field("_msg2", &StartDialog::_msg2);
  b.field("_msg3", &StartDialog::_msg3);
  b.field("_msg4", &StartDialog::_msg4);
}

void StartDialog::Start() {
  BindText(*this, _msg1, TextId::StartDialog1ID);
  BindText(*this, _msg2, TextId::StartDialog2ID);
  // The next identifier is 64 while these are 18 to 20, so the lines cannot be counted up from the
  // first.
  BindText(*this, _msg3, TextId::StartDialog3ID);
  BindText(*this, _msg4, TextId::StartDialog4ID);
}

EK_REGISTER(StartDialog)

}  // namespace ek
