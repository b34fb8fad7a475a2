/*
 * One text field is tied to ForgeID in Start; although it is called _playerName, it shows the
 * blacksmith's name.
 */
#include "game/localization/ForgeNameTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void ForgeNameTranslate::Bind(ClassBuilder<ForgeNameTranslate>& b) {
  b.field("_playerName", &ForgeNameTranslate::_playerName);
}

void ForgeNameTranslate::Start() {
  BindText(*this, _playerName, TextId::ForgeID);
}

EK_REGISTER(ForgeNameTranslate)

}  // namespace ek
