/*
 * Start ties five text fields to the five KnightDialog1 ids, and nothing here updates them
 * afterwards.
 */
#include "game/localization/KnightFirstDialog.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void KnightFirstDialog::Bind(ClassBuilder<KnightFirstDialog>& b) {
  b.field("_msg1", &KnightFirstDialog::_msg1);
  b.field("_msg2", &KnightFirstDialog::_msg2);
  b.field("_msg3", &KnightFirstDialog::_msg3);
  b.field("_msg4", &KnightFirstDialog::_msg4);
  b.field("_msg5", &KnightFirstDialog::_msg5);
}

void KnightFirstDialog::Start() {
  // The last digit of the id matches the field's number, so _msg3 takes KnightDialog1_3ID; keep
  // them in step when lines are added.
  BindText(*this, _msg1, TextId::KnightDialog1_1ID);
  BindText(*this, _msg2, TextId::KnightDialog1_2ID);
  BindText(*this, _msg3, TextId::KnightDialog1_3ID);
  BindText(*this, _msg4, TextId::KnightDialog1_4ID);
  BindText(*this, _msg5, TextId::KnightDialog1_5ID);
}

EK_REGISTER(KnightFirstDialog)

}  // namespace ek
