/*
 * Two text fields are tied to the Forge1 ids in Start, _msg1 to the first line and _msg2 to the
 * second.
 */
#include "game/localization/ForgeFirstDialog.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void ForgeFirstDialog::Bind(ClassBuilder<ForgeFirstDialog>& b) {
  b.field("_msg1", &ForgeFirstDialog::_msg1);
  b.field("_msg2", &ForgeFirstDialog::_msg2);
}

void ForgeFirstDialog::Start() {
  BindText(*this, _msg1, TextId::Forge1_1ID);
  BindText(*this, _msg2, TextId::Forge1_2ID);
}

EK_REGISTER(ForgeFirstDialog)

}  // namespace ek
