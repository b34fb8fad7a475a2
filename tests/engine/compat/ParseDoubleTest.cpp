/*
 * Holds ParseDouble and ParseDoubleByStream to the same answers, text by text: ordinary numbers,
 * malformed texts, infinities, NaN and values out of range. A refused text gives nullopt, and the
 * whole text must be a number, so a leading space or a trailing letter refuses it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/compat/ParseDouble.h"

using namespace ek;

namespace {

// The stream reading stands in for from_chars where the standard library lacks it: both must
// agree on every text, so a script reads the same on every build.
TEST(ParseDouble, TheStreamReadingAgreesWithFromChars) {
  struct Case {
    const char* text;
    std::optional<double> value;  // nullopt: refused
  };
  const Case cases[] = {
      {"0", 0.0},        {"1.5", 1.5},      {"-2.25", -2.25},  {".5", 0.5},      {"5.", 5.0},
      {"1e3", 1000.0},   {"2.5E-2", 0.025}, {"-0", -0.0},      {"007", 7.0},     {"", std::nullopt},
      {"-", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"1.5x", std::nullopt}, {"abc", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt},
      {"1,5", std::nullopt},  {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseDouble(c.text), c.value);
    EXPECT_EQ(ParseDoubleByStream(c.text), c.value);
  }
}

TEST(ParseDouble, InfinityAndNanReadAsFromCharsReadsThem) {
  for (const char* text : {"inf", "-inf", "INF", "infinity", "nan", "NaN"}) {
    SCOPED_TRACE(text);
    const std::optional<double> expected = ParseDouble(text);
    const std::optional<double> stream = ParseDoubleByStream(text);
    // Both must hold a value before they are dereferenced below.
    ASSERT_TRUE(expected && stream);
    // NaN is unequal even to itself, so the two are compared by kind first and by value only when
    // they are numbers.
    EXPECT_EQ(std::isnan(*stream), std::isnan(*expected));
    if (!std::isnan(*expected)) {
      EXPECT_EQ(*stream, *expected);
    }
  }
}

TEST(ParseDouble, TooLargeIsRefused) {
  // The largest double is about 1.8e308, so this is refused and not read as infinity.
  EXPECT_EQ(ParseDouble("1e999"), std::nullopt);
  EXPECT_EQ(ParseDoubleByStream("1e999"), std::nullopt);
}

}  // namespace
