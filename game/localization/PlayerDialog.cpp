/*
 * Fills two bound widgets with one fixed identifier each, skipping an absent one.
 */
#include "game/localization/PlayerDialog.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void PlayerDialog::Bind(ClassBuilder<PlayerDialog>& b) {
  b.field("_msg1", &PlayerDialog::_msg1);
  b.field("_msg2", &PlayerDialog::_msg2);
}

void PlayerDialog::Start() {
  BindText(*this, _msg1, TextId::PlayerDialog1ID);
  // The numbers differ here: TextId has no PlayerDialog2ID.
  BindText(*this, _msg2, TextId::PlayerDialog3ID);
}

EK_REGISTER(PlayerDialog)

}  // namespace ek
