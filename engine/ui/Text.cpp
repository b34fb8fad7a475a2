/*
 * Registers a label's data fields and fetches its string from the localization service when an
 * identifier is set, on enabling, on SetTextId and for a whole scene through LocalizeTexts.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"

namespace ek {

void Text::Bind(ClassBuilder<Text>& b) {
  b.field("text", &Text::_text);
  b.field("textId", &Text::_textId);
  b.field("literal", &Text::_literal);
  b.field("fontSize", &Text::_fontSize);
  b.enumField("alignment", &Text::_alignment, {"left", "center", "right"});
  b.field("outline", &Text::_outline);
}

void Text::SetTextId(std::string identifier) {
  _textId = std::move(identifier);
  Localize();
}

void Text::OnEnable() { Localize(); }

void Text::Localize() {
  // With an empty identifier, a string from the data or SetText survives.
  if (!_textId.empty()) _text = services().localization().Text(_textId);
}

void LocalizeTexts(const Scene& scene) {
  for (Text* text : scene.FindObjectsOfType<Text>(true)) text->Localize();
}

EK_REGISTER_DERIVED(Text, Widget)

}  // namespace ek
