// Interned texts read back as they were given, compare equal exactly when their texts are, and
// an empty one holds nothing.
#include "engine/compat/InternedString.h"

#include <gtest/gtest.h>

#include <string>

namespace ek {
namespace {

TEST(InternedText, ReadsBackItsTextAndComparesByIt) {
  const InternedText none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(none, InternedText(""));

  const std::string built = std::string("prefabs/") + "reward_coins.json";  // made at run time
  const InternedText a = built;
  const InternedText b("prefabs/reward_coins.json");
  EXPECT_EQ(a, b);
  EXPECT_EQ(&a.str(), &b.str()) << "one kept copy";
  EXPECT_EQ(a.str(), built);
  EXPECT_FALSE(a == InternedText("prefabs/reward_coin.json"));
  const std::string& asString = a;
  EXPECT_EQ(asString, "prefabs/reward_coins.json");
}

}  // namespace
}  // namespace ek
