/*
 * Text widgets set as fields are each paired with a fixed text id in one pass at Start.
 */
#include "game/localization/BlueNpcDialog.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void BlueNpcDialog::Bind(ClassBuilder<BlueNpcDialog>& b) {
  b.field("_msg1", &BlueNpcDialog::_msg1);
  b.field("_msg2", &BlueNpcDialog::_msg2);
  b.field("_msg3", &BlueNpcDialog::_msg3);
  b.field("_msg4", &BlueNpcDialog::_msg4);
  b.field("_msg5", &BlueNpcDialog::_msg5);
  b.field("_msg2_1", &BlueNpcDialog::_msg2_1);
  b.field("_msg2_2", &BlueNpcDialog::_msg2_2);
}

void BlueNpcDialog::Start() {
  // The numbering is easy to misread: _msg2 is the second line of the first talk, while _msg2_1 is
  // the first line of the second talk, taken from GreenNpc2_1ID.
  BindText(*this, _msg1, TextId::GreenNpc1_1ID);
  BindText(*this, _msg2, TextId::GreenNpc1_2ID);
  BindText(*this, _msg3, TextId::GreenNpc1_3ID);
  BindText(*this, _msg4, TextId::GreenNpc1_4ID);
  BindText(*this, _msg5, TextId::GreenNpc1_5ID);
  BindText(*this, _msg2_1, TextId::GreenNpc2_1ID);
  BindText(*this, _msg2_2, TextId::GreenNpc2_2ID);
}

EK_REGISTER(BlueNpcDialog)

}  // namespace ek
