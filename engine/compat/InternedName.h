#pragma once
// InternedName: a name that thousands of components carry (a sprite frame, a material, a sound
// clip), held as the address of its one kept copy (see InternedString.h): 8 bytes instead of
// a string of its own, and two names are equal exactly when their addresses are. Making one
// from a text looks the text up once; copying one looks nothing up.
#include <string>
#include <string_view>

#include "engine/compat/InternedString.h"

namespace ek {

class InternedName {
 public:
  InternedName() : _text(&EmptyText()) {}
  explicit InternedName(std::string_view text) : _text(&Interned(text)) {}
  InternedName& operator=(std::string_view text) {
    _text = &Interned(text);
    return *this;
  }

  const std::string& str() const { return *_text; }
  bool empty() const { return _text->empty(); }

  friend bool operator==(InternedName a, InternedName b) { return a._text == b._text; }
  friend bool operator==(InternedName a, std::string_view text) { return *a._text == text; }

 private:
  static const std::string& EmptyText() {
    static const std::string& empty = Interned("");
    return empty;
  }
  const std::string* _text;
};

}  // namespace ek
