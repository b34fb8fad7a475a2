/*
 * Writes the saved coin total into a list of labels, once in Start and again whenever ShowValue is
 * called, as UpgradeWeapon does after a payment.
 */
#include "game/shop/CoinsShop.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"

namespace ek {

void CoinsShop::Bind(ClassBuilder<CoinsShop>& b) {
  b.field("_text", &CoinsShop::_text);
  b.op("ShowValue", &CoinsShop::ShowValue);
}

void CoinsShop::Start() { ShowValue(); }

void CoinsShop::ShowValue() {
  for (Text* text : _text)
    if (text) text->SetText(std::to_string(services().prefs().GetInt(SaveCoins)));
}

EK_REGISTER(CoinsShop)

}  // namespace ek
