#pragma once
// Interned strings: each distinct text kept once for the program's life, for the few texts
// that thousands of objects carry (tags, sound clips, material names). Equal texts are the
// same address, and a holder keeps one pointer instead of a string of its own.
#include <string>
#include <string_view>

namespace ek {

const std::string& Interned(std::string_view text);
// The kept copy of `text`, or null when it was never interned.
const std::string* FindInterned(std::string_view text);

// A text field held as its kept copy: one pointer, read as a string, compared by address.
class InternedText {
 public:
  InternedText() = default;
  InternedText(std::string_view text) : _text(text.empty() ? nullptr : &Interned(text)) {}  // NOLINT: a text
  InternedText(const std::string& text) : InternedText(std::string_view(text)) {}          // NOLINT: a text
  InternedText(const char* text) : InternedText(std::string_view(text)) {}                 // NOLINT: a text

  const std::string& str() const { return _text ? *_text : Empty(); }
  operator const std::string&() const { return str(); }  // NOLINT: reads as the text it is
  bool empty() const { return _text == nullptr; }
  bool operator==(const InternedText& o) const { return _text == o._text; }

 private:
  static const std::string& Empty();
  const std::string* _text = nullptr;  // null: empty
};

}  // namespace ek
