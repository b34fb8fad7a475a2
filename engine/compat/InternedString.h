#pragma once
// Kept texts: every text the game keeps one copy of, in one table. Equal texts are the same
// address, and a holder keeps one pointer instead of a string of its own. Two lifetimes:
//
//  - Interned(text): kept for the program's life. For the few texts that thousands of holders
//    carry and that come from data (tags, sound clips, material names, sprite frames).
//  - TakeText(text) / DropText: kept while held. For the names of scene objects, which a long
//    game keeps making ("Arrow 4711"): the last DropText frees the text, unless it is interned
//    too, in which case it stays for the program's life.
//
// One thread only: the game's objects live on its main thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace ek {

const std::string& Interned(std::string_view text);
// The interned copy of `text`, or null when it was never interned (a held text is not).
const std::string* FindInterned(std::string_view text);

struct HeldText {
  std::string text;
  std::uint32_t holders = 0;  // TakeText calls not yet dropped
  bool interned = false;      // kept for the program's life as well
};
// One more holder of `text`'s kept copy.
const HeldText* TakeText(std::string_view text);
// A holder lets go; the text is freed with its last holder, unless interned.
void DropText(const HeldText* held);

}  // namespace ek
