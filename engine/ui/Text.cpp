#include "engine/ui/Text.h"

#include "engine/data/Registry.h"

namespace ek {

void Text::Bind(ClassBuilder<Text>& b) {
  b.field("text", &Text::_text);
  b.field("fontSize", &Text::_fontSize);
  b.enumField("alignment", &Text::_alignment, {"left", "center", "right"});
  b.field("outline", &Text::_outline);
}

EK_REGISTER_DERIVED(Text, Widget)

}  // namespace ek
