// Level data that cannot work in play is refused with its place: a dialog that can never end
// and a chest that opens onto nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/LevelLoader.h"
#include "tests/engine/data/TempData.h"

using namespace ek;
using ek::test::TempData;
using ::testing::HasSubstr;

namespace {

// One scene and the error it must give. The file member comes last with a default, so that only
// the case whose component is written in a prefab has to name another file.
struct CheckCase {
  const char* name;
  const char* objects;  // the scene's "objects" array
  const char* problem;  // "" when the scene is fine
  const char* file = "scenes/village.json: ";  // where the object was written
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CheckCase; without it a failure would print the struct as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class LevelDataCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LevelDataCheck, NamesTheFileObjectComponentAndField) {
  const CheckCase& c = GetParam();
  TempData data;
  data.Write("prefabs/reward.json", R"({"name": "Reward"})");
  data.Write("prefabs/chest.json", R"({"name": "Chest", "components": [
      {"type": "Chest", "__reward": ["prefabs/reward.json"]}]})");
  // Each case supplies only the array; the scene around it is the same for all.
  data.Write("scenes/village.json", std::string(R"({"name": "Village", "objects": )") + c.objects + "}");
  std::vector<std::string> errors;
  LevelLoader loader(data.Path());
  const auto scene = loader.LoadScene("scenes/village.json", errors);
  if (*c.problem == '\0') {
    EXPECT_TRUE(scene != nullptr);
    // The streamed front() is evaluated only when the expectation fails, which means there is an
    // error to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return;
  }
  EXPECT_EQ(scene, nullptr);
  // Exactly one error means that the problem is not reported twice. ASSERT stops the test here,
  // because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(c.file));
  EXPECT_THAT(errors[0], HasSubstr(c.problem));
}

// A list left out and a list left empty must give the same message. Chest1 is emptied by the
// scene's "set", yet the error names the prefab, where its Chest component is written, together
// with the object name from the scene. The case names become test names, so they must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Village, LevelDataCheck,
    ::testing::Values(
        CheckCase{"DialogWithPanels",
                  R"([{"name": "Knight", "children": [{"name": "Dialog", "components": [
                      {"type": "ChangeDialog", "_panel": ["@Knight/Dialog/Hello"]}],
                      "children": [{"name": "Hello"}]}]}])",
                  ""},
        CheckCase{"DialogWithAnEmptyPanelList",
                  R"([{"name": "Knight", "children": [{"name": "Dialog", "components": [
                      {"type": "ChangeDialog", "_panel": []}]}]}])",
                  R"(object "Knight/Dialog", component ChangeDialog, field "_panel": a dialog needs at least one panel)"},
        CheckCase{"DialogThatLeavesThePanelsOut",
                  R"([{"name": "Seller", "components": [{"type": "ChangeDialog"}]}])",
                  R"(object "Seller", component ChangeDialog, field "_panel": a dialog needs at least one panel)"},
        CheckCase{"ChestFromThePrefab", R"([{"prefab": "prefabs/chest.json", "name": "Chest1"}])", ""},
        CheckCase{"ChestWithItsRewardsTakenAway",
                  R"([{"prefab": "prefabs/chest.json", "name": "Chest1", "set": {"Chest.__reward": []}}])",
                  R"(object "Chest1", component Chest, field "__reward": a chest needs at least one reward)",
                  "prefabs/chest.json: "},
        CheckCase{"ChestWrittenWithoutRewards", R"([{"name": "Chest2", "components": [{"type": "Chest"}]}])",
                  R"(object "Chest2", component Chest, field "__reward": a chest needs at least one reward)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
