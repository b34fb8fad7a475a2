#pragma once
// PlayerNotice: a sentence the engine itself tells the player (that progress will not be kept,
// that the disk is full), said in the player's language. It names a text of the language tables
// with blanks ("{path}") and what fills them; `english` is the whole sentence as the log and
// the command line read it, and what the player reads when a table lacks the text.
#include <string>
#include <string_view>
#include <vector>

namespace ek {

struct PlayerNotice {
  // A blank of the text: filled with `value`, or with the text of `textId` when it names one
  // (a reason that is itself said in the player's language).
  struct Blank {
    std::string name;  // without braces: "path"
    std::string value;
    std::string textId;
  };

  std::string textId;  // empty: there is nothing to say
  std::string english;
  std::vector<Blank> blanks;

  bool empty() const { return english.empty(); }
};

// The texts the engine's notices name, with the blanks each must hold in every language.
struct NoticeText {
  const char* textId;
  std::vector<std::string_view> blanks;
};
const std::vector<NoticeText>& EngineNoticeTexts();

}  // namespace ek
