/*
 * Writes the current text of KnightID to the one widget bound as "_playerName"; with no widget
 * bound, Start changes nothing.
 */
#include "game/localization/KnightNameTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void KnightNameTranslate::Bind(ClassBuilder<KnightNameTranslate>& b) {
  b.field("_playerName", &KnightNameTranslate::_playerName);
}

void KnightNameTranslate::Start() {
  BindText(*this, _playerName, TextId::KnightID);
}

EK_REGISTER(KnightNameTranslate)

}  // namespace ek
