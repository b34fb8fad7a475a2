// The fuzzer's inputs: a data folder as one text, and back.
#include "fuzz/FuzzFolder.h"

#include <gtest/gtest.h>

using namespace ek::fuzz;

namespace {

// The texts differ in how they end: the scene and the first prefab close with a newline, the last
// prefab does not and has a blank line inside. Joining and splitting must neither add nor trim any
// of these.
TEST(FuzzFolder, ASceneAndItsPrefabsMakeOneTextAndComeBackTheSame) {
  const FuzzFolder folder{"{\"name\": \"S\"}\n", {{"prefabs/a.json", "{\"name\": \"A\"}\n"}, {"prefabs/b-2.json", "[\n\n]"}}};
  const FuzzFolder back = SplitFolder(JoinFolder(folder));
  EXPECT_EQ(back.scene, folder.scene);
  EXPECT_EQ(back.prefabs, folder.prefabs);
}

TEST(FuzzFolder, SectionsOfNamesOutsideThePrefabsFolderAreDroppedWithTheirText) {
  struct Case {
    const char* name;
    bool kept;
  } cases[] = {{"prefabs/a.json", true},  {"prefabs/../build.json", false}, {"scenes/x.json", false},
               {"prefabs/.json", false},  {"prefabs/a b.json", false},      {"prefabs/a.json.bak", false},
               {"/etc/passwd", false},    {"prefabs/sub/a.json", false}};
  for (const Case& c : cases) {
    // The section under test sits between the scene and a valid one. A rejected name must lose its
    // "body" without spilling it into the scene or swallowing z.json, so one prefab is left; an
    // accepted name gives two.
    const FuzzFolder f = SplitFolder(std::string("scene\n=== ") + c.name + "\nbody\n=== prefabs/z.json\nlast");
    EXPECT_EQ(f.scene, "scene\n") << c.name;
    ASSERT_EQ(f.prefabs.size(), c.kept ? 2u : 1u) << c.name;
    EXPECT_EQ(f.prefabs.back(), (std::pair<std::string, std::string>{"prefabs/z.json", "last"})) << c.name;
  }
}

TEST(FuzzFolder, NoMorePrefabsThanAllowed) {
  std::string text = "scene";
  // The names all differ, so the limit alone can bring the count down.
  for (std::size_t i = 0; i < kMaxPrefabs + 5; ++i) text += "\n=== prefabs/p" + std::to_string(i) + ".json\n{}";
  EXPECT_EQ(SplitFolder(text).prefabs.size(), kMaxPrefabs);
}

}  // namespace
