// The game's font draws every character of every shipped text table: a Cyrillic letter or a
// typographic mark the font lacks would show as an empty box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/sdl/SdlRenderer.h"
#include "engine/services/Localization.h"

namespace ek::test {
namespace {

// The code points of a UTF-8 string; a malformed sequence yields U+FFFD.
std::set<char32_t> CodePoints(const std::string& text) {
  std::set<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      points.insert(0xFFFD);
      ++i;
      continue;
    }
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.insert(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

TEST(FontGlyphs, TheFontHasAGlyphForEveryCharacterOfEveryTable) {
  const std::string dataDir = std::string(EK_SOURCE_DIR) + "/data";
  const std::string fontPath = sdl::FindFont(dataDir);
  if (fontPath.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 28);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  for (const auto& language : Localization::Languages()) {
    TextTable table;
    std::string error;
    ASSERT_TRUE(Localization::ReadTable(dataDir, language.language, table, error)) << error;
    for (const auto& [identifier, text] : table)
      for (char32_t point : CodePoints(text))
        EXPECT_NE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(point)), 0)
            << language.code << " " << identifier << ": U+" << std::hex << static_cast<std::uint32_t>(point);
  }
  // A character the font surely lacks, so the query is known to say no.
  EXPECT_EQ(TTF_GlyphIsProvided32(font, 0x1F9C4), 0);
  TTF_CloseFont(font);
  TTF_Quit();
}

TEST(FontGlyphs, CodePointsDecodeUtf8) {
  EXPECT_EQ(CodePoints("Aё…"), (std::set<char32_t>{U'A', U'ё', U'…'}));
  EXPECT_EQ(CodePoints("\xD0"), (std::set<char32_t>{0xFFFD}));
}

}  // namespace
}  // namespace ek::test
