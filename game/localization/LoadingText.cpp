/*
 * Start writes the current text of LoadingID to the "_loadingText" widget, and changes nothing
 * when none is bound.
 */
#include "game/localization/LoadingText.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void LoadingText::Bind(ClassBuilder<LoadingText>& b) {
  b.field("_loadingText", &LoadingText::_loadingText);
}

void LoadingText::Start() {
  BindText(*this, _loadingText, TextId::LoadingID);
}

EK_REGISTER(LoadingText)

}  // namespace ek
