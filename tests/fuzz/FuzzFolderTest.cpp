// The fuzzer's inputs: a data folder as one text, and back.
#include "fuzz/FuzzFolder.h"

#include <gtest/gtest.h>

using namespace ek::fuzz;

namespace {

// The sample has two prefabs with a map between them, a blank line inside a body and a last body
// without a final newline, so reordering, trimming or an added newline would show.
TEST(FuzzFolder, ASceneAndItsFilesMakeOneTextAndComeBackTheSame) {
  const FuzzFolder folder{"{\"name\": \"S\"}\n",
                          {{"prefabs/a.json", "{\"name\": \"A\"}\n"}, {"maps/m.tmx", "<map/>\n"}, {"prefabs/b-2.json", "[\n\n]"}}};
  const FuzzFolder back = SplitFolder(JoinFolder(folder));
  EXPECT_EQ(back.scene, folder.scene);
  EXPECT_EQ(back.files, folder.files);
}

// Each name sits between the scene and a valid last section. For "scenes/x.json" the result must
// be one file, z.json with "last", and the scene must still be "scene\n": the dropped "body" may
// not run into either neighbour. A kept name gives two files.
TEST(FuzzFolder, SectionsOfNamesOutsideTheDataFoldersKindsAreDroppedWithTheirText) {
  struct Case {
    const char* name;
    bool kept;
  } cases[] = {{"prefabs/a.json", true},   {"prefabs/../build.json", false}, {"scenes/x.json", false},
               {"prefabs/.json", false},   {"prefabs/a b.json", false},      {"prefabs/a.json.bak", false},
               {"/etc/passwd", false},     {"prefabs/sub/a.json", false},    {"build.json", true},
               {"maps/a.tmj", true},       {"maps/a.tmx", true},             {"maps/set.tsx", true},
               {"maps/set.tsj", true},     {"maps/t.tx", true},              {"maps/t.tj", true},
               {"maps/a.json", false},     {"maps/a.png", false},            {"animations/knight.json", true},
               {"animations/k.tmj", false}, {"sprites/atlas.json", true},    {"sprites/atlas.png", false},
               {"texts/en.json", true},    {"texts/../en.json", false},      {"sounds/a.json", false}};
  for (const Case& c : cases) {
    const FuzzFolder f = SplitFolder(std::string("scene\n=== ") + c.name + "\nbody\n=== prefabs/z.json\nlast");
    EXPECT_EQ(f.scene, "scene\n") << c.name;
    // Asserted, so that back() below is never called on an empty list.
    ASSERT_EQ(f.files.size(), c.kept ? 2u : 1u) << c.name;
    EXPECT_EQ(f.files.back(), (std::pair<std::string, std::string>{"prefabs/z.json", "last"})) << c.name;
  }
}

TEST(FuzzFolder, NoMoreFilesThanAllowed) {
  std::string text = "scene";
  // Five sections over the limit, each with its own name, so only the limit can reduce the count.
  // The leading newline puts the marker at a line start, as neither "scene" nor "{}" ends with
  // one.
  for (std::size_t i = 0; i < kMaxFiles + 5; ++i) text += "\n=== prefabs/p" + std::to_string(i) + ".json\n{}";
  EXPECT_EQ(SplitFolder(text).files.size(), kMaxFiles);
}

}  // namespace
