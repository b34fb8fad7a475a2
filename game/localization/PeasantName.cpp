/*
 * Start writes the current text of PeasantID to the "_peasant" widget, and changes nothing when
 * none is bound.
 */
#include "game/localization/PeasantName.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void PeasantName::Bind(ClassBuilder<PeasantName>& b) {
  b.field("_peasant", &PeasantName::_peasant);
}

void PeasantName::Start() {
  BindText(*this, _peasant, TextId::PeasantID);
}

EK_REGISTER(PeasantName)

}  // namespace ek
