#pragma once
// Text: a line or block of text (DejaVu Sans: Latin and Cyrillic).
#include <string>

#include "engine/ui/Widget.h"

namespace ek {

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
  EK_COMPONENT(Text)
 public:
  static void Bind(ClassBuilder<Text>& b);
  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  int fontSize() const { return _fontSize; }
  TextAlign alignment() const { return _alignment; }
  bool outline() const { return _outline; }

 private:
  std::string _text;
  int _fontSize = 28;
  TextAlign _alignment = TextAlign::Center;
  bool _outline = true;
};

}  // namespace ek
