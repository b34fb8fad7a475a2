/*
 * Reads atlases from folders of fixture data and checks what the library then holds: frames found
 * by name, image paths and error texts. Each test starts with an empty library, so nothing carries
 * over between them.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"

using namespace ek;

namespace {

const std::string kSprites = std::string(EK_SOURCE_DIR) + "/tests/engine/render/data/sprites";

TEST(SpriteLibrary, ReadsTheFramesOfEveryAtlasInTheFolder) {
  SpriteLibrary lib;
  lib.LoadFolder(kSprites);
  EXPECT_TRUE(lib.errors().empty());
  const SpriteFrame* arrow = lib.Find("arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->y, 4);
  EXPECT_EQ(arrow->w, 4);
  EXPECT_EQ(arrow->h, 2);
  EXPECT_EQ(arrow->worldSize(), (Vec2{1, 0.5f}));  // 4 pixels per unit
  EXPECT_FALSE(arrow->sliced());
  ASSERT_NE(lib.Find("panel"), nullptr);
  EXPECT_TRUE(lib.Find("panel")->sliced());
  // A frame stores its picture as an index into images(), whose entry is the full path beside the
  // atlas.
  EXPECT_EQ(lib.images()[static_cast<std::size_t>(arrow->image)], kSprites + "/test.png");
}

TEST(SpriteLibrary, SkipsABrokenAtlasAndSaysWhy) {
  SpriteLibrary lib;
  lib.LoadFolder(std::string(EK_SOURCE_DIR) + "/tests/engine/render/data/broken");
  EXPECT_EQ(lib.Find("bad"), nullptr);
  // Asserted because the next lines index errors()[0]; the message must name both file and frame.
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_NE(lib.errors()[0].find("broken.json"), std::string::npos);
  EXPECT_NE(lib.errors()[0].find("\"bad\""), std::string::npos);
}

TEST(SpriteLibrary, AMissingFolderOrFileLeavesItEmpty) {
  SpriteLibrary lib;
  lib.LoadFolder(kSprites + "/nowhere");
  EXPECT_EQ(lib.frameCount(), 0u);
  std::string error;
  EXPECT_FALSE(lib.LoadAtlas(kSprites + "/nowhere.json", &error));
  EXPECT_NE(error.find("nowhere.json"), std::string::npos);
}

}  // namespace
