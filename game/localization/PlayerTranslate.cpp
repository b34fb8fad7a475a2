/*
 * Start writes the current text of PlayerID to the "_playerName" widget, and changes nothing when
 * none is bound.
 */
#include "game/localization/PlayerTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void PlayerTranslate::Bind(ClassBuilder<PlayerTranslate>& b) {
  b.field("_playerName", &PlayerTranslate::_playerName);
}

void PlayerTranslate::Start() {
  BindText(*this, _playerName, TextId::PlayerID);
}

EK_REGISTER(PlayerTranslate)

}  // namespace ek
