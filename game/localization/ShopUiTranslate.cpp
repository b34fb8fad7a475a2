/*
 * Fills four single widgets and three lists of widgets, one identifier to each field, when the
 * component starts.
 */
#include "game/localization/ShopUiTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void ShopUiTranslate::Bind(ClassBuilder<ShopUiTranslate>& b) {
  b.field("_elexir", &ShopUiTranslate::_elexir);
  b.field("_weapons", &ShopUiTranslate::_weapons);
  b.field("_redElexir", &ShopUiTranslate::_redElexir);
  b.field("_greenElexir", &ShopUiTranslate::_greenElexir);
  b.field("_upgrade", &ShopUiTranslate::_upgrade);
  b.field("_buy", &ShopUiTranslate::_buy);
  b.field("_maximum", &ShopUiTranslate::_maximum);
}

void ShopUiTranslate::Start() {
  BindText(*this, _elexir, TextId::ElexirID);
  BindText(*this, _weapons, TextId::WeaponID);
  BindText(*this, _redElexir, TextId::RedElexirID);
  BindText(*this, _greenElexir, TextId::GreenElexirID);
  // Each widget in a list gets the same text; a null entry is skipped and an empty list does
  // nothing.
  BindTexts(*this, _upgrade, TextId::UpgradeID);
  BindTexts(*this, _buy, TextId::BuyID);
  // The odd spelling is also the key in the text tables.
  BindTexts(*this, _maximum, TextId::MaxsimumID);
}

EK_REGISTER(ShopUiTranslate)

}  // namespace ek
