#pragma once
// Text: a line or block of text (DejaVu Sans: Latin and Cyrillic).
// A fixed label names its text identifier (`textId`) and shows that identifier's text in the
// player's language: read when the widget becomes active and again on Localize. A text that
// reads the same in every language (a number, a sign, the game's name) is marked `literal`;
// any other text is filled in by the component that refers to the widget.
#include <string>

#include "engine/ui/Widget.h"

namespace ek {

class Scene;

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
  EK_COMPONENT(Text)
 public:
  static void Bind(ClassBuilder<Text>& b);
  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const std::string& textId() const { return _textId; }
  // Names the identifier whose text the widget shows, and shows it at once.
  void SetTextId(std::string identifier);
  bool literal() const { return _literal; }
  int fontSize() const { return _fontSize; }
  TextAlign alignment() const { return _alignment; }
  bool outline() const { return _outline; }

  void OnEnable() override;
  // Shows the text of `textId` in the current language; a widget without one keeps its text.
  void Localize();

 private:
  std::string _text;
  std::string _textId;
  bool _literal = false;
  int _fontSize = 28;
  TextAlign _alignment = TextAlign::Center;
  bool _outline = true;
};

// Shows every labelled text of `scene` in the current language, inactive ones included: the
// language changed while the scene stays.
void LocalizeTexts(const Scene& scene);

}  // namespace ek
