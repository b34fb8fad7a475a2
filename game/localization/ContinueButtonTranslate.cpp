/*
 * One text field is registered in Bind and tied to ContinueID in Start, so the label's wording
 * depends on that id alone.
 */
#include "game/localization/ContinueButtonTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void ContinueButtonTranslate::Bind(ClassBuilder<ContinueButtonTranslate>& b) {
  b.field("_continue", &ContinueButtonTranslate::_continue);
}

void ContinueButtonTranslate::Start() {
  BindText(*this, _continue, TextId::ContinueID);
}

EK_REGISTER(ContinueButtonTranslate)

}  // namespace ek
