#include "engine/base/JsonTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using ek::level::JsonNode;
using ek::level::JsonTree;
using nlohmann::json;

namespace {

// Whether `node` holds what nlohmann reads from the same text: the same kinds (signed,
// unsigned and float numbers apart), values, member order and elements.
::testing::AssertionResult Same(const json& expected, const JsonNode& node, const std::string& at = "$") {
  auto differ = [&](const std::string& what) {
    return ::testing::AssertionFailure() << at << ": " << what << " (nlohmann: " << expected.dump() << ")";
  };
  if (expected.is_null() != node.is_null() || expected.is_boolean() != node.is_boolean() ||
      expected.is_number_integer() != node.is_number_integer() ||
      expected.is_number_unsigned() != node.is_number_unsigned() ||
      expected.is_number_float() != node.is_number_float() || expected.is_string() != node.is_string() ||
      expected.is_array() != node.is_array() || expected.is_object() != node.is_object())
    return differ("another kind of value");
  if (expected.is_boolean() && expected.get<bool>() != node.get<bool>()) return differ("another bool");
  if (expected.is_number_unsigned() && expected.get<std::uint64_t>() != node.get<std::uint64_t>())
    return differ("another unsigned number");
  if (expected.is_number_integer() && expected.get<std::int64_t>() != node.get<std::int64_t>())
    return differ("another integer");
  if (expected.is_number_float() && expected.dump() != json(node.get<double>()).dump()) return differ("another float");
  if (expected.is_string() && expected.get<std::string>() != node.get<std::string>()) return differ("another string");
  if (expected.size() != node.size()) return differ("size " + std::to_string(node.size()));
  if (expected.is_array())
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (auto r = Same(expected[i], node[i], at + "[" + std::to_string(i) + "]"); !r) return r;
  if (expected.is_object()) {
    std::size_t i = 0;
    for (const auto& [key, value] : expected.items()) {
      const auto& member = node.items()[i++];
      if (member.key != key) return differ("member " + std::to_string(i - 1) + " is \"" + std::string(member.key) + "\"");
      if (auto r = Same(value, member.value, at + "." + key); !r) return r;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(JsonTreeTest, ReadsWhatNlohmannReadsAndDumpsItTheSame) {
  const std::string texts[] = {
      R"({"b": [1, -2, 3.5, true, false, null], "a": {"nested": [[], {}, [[{"deep": "x"}]]]}, "": ""})",
      // numbers: unsigned without a sign, signed with one, float past 64 bits or with a point
      R"([0, -0, 5, -5, 18446744073709551615, 18446744073709551616, -9223372036854775808,
          -9223372036854775809, 1.0, -0.0, 0.1, 1e3, 1E-2, 2.5e300, 123456789012345678901234567890])",
      // escapes and characters beyond ASCII, in keys too; keys sort by their bytes
      R"({"z": 1, "\u00e9": "caf\u00e9 \ud83d\ude00 \"q\" \\ \/ \b\f\n\r\t \u0001 \u007f", "é": "raw é", "Z": 2})",
      // a repeated key: the last one wins, in the place its key sorts to
      R"({"name": "first", "a": 1, "name": {"second": true}, "z": [1], "name": "third"})",
      R"({"k8":8,"k7":7,"k6":6,"k5":5,"k4":4,"k3":3,"k2":2,"k1":1,"k0":0,"k9":9,"ka":10,"kb":11,"kc":12,
          "kd":13,"ke":14,"kf":15,"kg":16,"k3":33,"kh":17})",
      "  \"just a string\"  ",
      "-12",
      "[]",
  };
  for (const auto& text : texts) {
    const json expected = json::parse(text);
    JsonTree tree;
    ASSERT_TRUE(tree.Parse(text)) << text;
    EXPECT_TRUE(Same(expected, tree.root())) << text;
    const std::string dumped = expected.dump(-1, ' ', false, json::error_handler_t::replace);
    EXPECT_EQ(tree.root().Dump(), dumped);
    // Cut short, the text is the start of the whole one and longer than the limit asked.
    const std::string start = tree.root().Dump(20);
    EXPECT_EQ(start, dumped.substr(0, start.size()));
    EXPECT_GT(start.size(), std::min<std::size_t>(20, dumped.size() - 1)) << start;
  }
}

TEST(JsonTreeTest, LooksUpMembersAndElementsAndAnswersNullForWhatIsNotThere) {
  JsonTree tree;
  ASSERT_TRUE(tree.Parse(R"({"list": [10, 20], "s": "text", "few": {"a": 1}, "k0":0,"k1":1,"k2":2,"k3":3,
                             "k4":4,"k5":5,"k6":6,"k7":7,"k8":8})"));
  const JsonNode& root = tree.root();
  EXPECT_TRUE(root.contains("k5"));     // binary search among many keys
  EXPECT_TRUE(root["few"].contains("a"));  // a look at each of a few keys
  EXPECT_FALSE(root.contains("k9"));
  EXPECT_FALSE(root.contains("lis"));
  EXPECT_EQ(root["list"][1].get<int>(), 20);
  EXPECT_TRUE(root["list"][2].is_null());
  EXPECT_TRUE(root["missing"].is_null());
  EXPECT_TRUE(root["s"]["x"].is_null());  // no members but an object's
  EXPECT_EQ(root["s"].begin(), root["s"].end());
  EXPECT_EQ(root["s"].get<std::string_view>(), "text");
  EXPECT_EQ(root["s"].get<double>(), 0.0);
}

// The failure is nlohmann's own: its message and the byte it stopped at.
TEST(JsonTreeTest, BrokenTextFailsAsNlohmannDoes) {
  const std::string texts[] = {
      "{\"name\": \"T\",\n  \"objects\": [ {\"name\": \"A\",, } ]}",
      "[1, 2",
      "",
      "{\"a\": 1} trailing",
      "{\"a\": \"bad \xff byte\"}",
      "[\"\\ud83d alone\"]",
      "[1e999]",  // too large for a double: no place, as nlohmann gives none
      std::string(5000, '[') + "{\"deep\": 1" + std::string(5000, ']'),
  };
  for (const auto& text : texts) {
    std::optional<std::size_t> byte;
    std::string what;
    try {
      const json read = json::parse(text);
      FAIL() << "nlohmann reads " << read.dump();
    } catch (const json::parse_error& e) {
      byte = e.byte;
      what = e.what();
    } catch (const json::exception& e) {
      what = e.what();
    }
    JsonTree tree;
    EXPECT_FALSE(tree.Parse(text, 10000));  // room for the deep text: its syntax error comes first
    EXPECT_EQ(tree.failure().what, what);
    EXPECT_EQ(tree.failure().byte, byte) << what;
  }
}

TEST(JsonTreeTest, NestingStopsAtTheDepthAllowedAndSaysWhere) {
  auto nested = [](int depth) {
    return R"({"objects": [{"position": )" + std::string(depth, '[') + std::string(depth, ']') + "}]}";
  };
  JsonTree tree;
  EXPECT_TRUE(tree.Parse(nested(253), 256));  // 3 levels around the position
  EXPECT_FALSE(tree.Parse(nested(254), 256));
  EXPECT_TRUE(tree.failure().tooDeep);
  EXPECT_EQ(tree.failure().what, R"(values nested deeper than 256 levels, inside "objects" / "position")");
  // A million levels: refused at once, no stack spent on them.
  EXPECT_FALSE(tree.Parse(nested(1000000), 256));
  EXPECT_TRUE(tree.failure().tooDeep);
}

TEST(JsonTreeTest, DumpWithALimitStopsBeforeDescendingFurther) {
  JsonTree tree;
  ASSERT_TRUE(tree.Parse(std::string(200000, '[') + std::string(200000, ']'), 300000));
  // Built by a test that allows that depth: the dump must stop after a few levels, not walk
  // to the bottom first and cut afterwards.
  EXPECT_EQ(tree.root().Dump(8), "[[[[[[[[[");
}

}  // namespace
