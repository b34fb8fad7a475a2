/*
 * Start writes the current text of SellerID to the "_playerName" widget, and changes nothing when
 * none is bound.
 */
#include "game/localization/SellerNameTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void SellerNameTranslate::Bind(ClassBuilder<SellerNameTranslate>& b) {
  b.field("_playerName", &SellerNameTranslate::_playerName);
}

void SellerNameTranslate::Start() {
  BindText(*this, _playerName, TextId::SellerID);
}

EK_REGISTER(SellerNameTranslate)

}  // namespace ek
