/*
 * Start hands each text field to BindText with its own id, covering one name and seven numbered
 * lines.
 */
#include "game/localization/BossDialog.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void BossDialog::Bind(ClassBuilder<BossDialog>& b) {
  b.field("_name", &BossDialog::_name);
  b.field("_msg1", &BossDialog::_msg1);
  b.field("_msg2", &BossDialog::_msg2);
  b.field("_msg3", &BossDialog::_msg3);
  b.field("_msg4", &BossDialog::_msg4);
  b.field("_msg5", &BossDialog::_msg5);
  b.field("_msg6", &BossDialog::_msg6);
  b.field("_msg7", &BossDialog::_msg7);
}

void BossDialog::Start() {
  BindText(*this, _name, TextId::BossNameID);
  // Field and id numbers run in step, _msg1 with Boss1ID up to _msg7 with Boss7ID; a new line
  // needs a field, a Bind entry and a call here.
  BindText(*this, _msg1, TextId::Boss1ID);
  BindText(*this, _msg2, TextId::Boss2ID);
  BindText(*this, _msg3, TextId::Boss3ID);
  BindText(*this, _msg4, TextId::Boss4ID);
  BindText(*this, _msg5, TextId::Boss5ID);
  BindText(*this, _msg6, TextId::Boss6ID);
  BindText(*this, _msg7, TextId::Boss7ID);
}

EK_REGISTER(BossDialog)

}  // namespace ek
