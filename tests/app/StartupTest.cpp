// Where the player's saved game lives, and the move of one left in the folder nested twice.
#include "app/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/services/PreferenceStore.h"
#include "tests/engine/data/TempData.h"

using namespace ek;
namespace fs = std::filesystem;

namespace {

TEST(Startup, ThePlayersSaveLivesInOneFolderOfTheGamesName) {
  test::TempData home;
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const std::string path = PlayerPrefsPath();
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fs::path(path), home.dir / "Emberknight" / "prefs.db");
}

TEST(Startup, ASaveInTheFolderNestedTwiceMovesUpWithItsLogAndKeepsItsValues) {
  test::TempData home;
  const fs::path nested = home.dir / "Emberknight" / "Emberknight" / "prefs.db";
  fs::create_directories(nested.parent_path());
  {
    auto old = PreferenceStore::Open(nested.string());
    old->SetInt("Level", 3);
  }
  std::ofstream(nested.string() + "-wal") << "";
  const fs::path path = home.dir / "Emberknight" / "prefs.db";
  MoveNestedStoreUp(path.string());
  EXPECT_FALSE(fs::exists(nested.parent_path()));
  EXPECT_TRUE(fs::exists(path.string() + "-wal"));
  EXPECT_EQ(PreferenceStore::Open(path.string())->GetInt("Level"), 3);

  // Once moved, a newer save is never replaced by an old one found nested again.
  fs::create_directories(nested.parent_path());
  PreferenceStore::Open(nested.string())->SetInt("Level", 1);
  MoveNestedStoreUp(path.string());
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_EQ(PreferenceStore::Open(path.string())->GetInt("Level"), 3);
}

}  // namespace
