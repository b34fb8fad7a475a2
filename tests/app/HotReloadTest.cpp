/*
 * Checks that a running level is rebuilt when its data files change, and that a change the check
 * refuses leaves the level standing. The fixture writes a folder of two scenes, loads scene 1 into
 * an Engine and gives HotReload a FileWatcher on that folder; its tests then save files and play
 * frames until the reload count or the refusal text changes. A frame is BeforeFrame, Engine::Frame
 * and AfterFrame, in that order. The sandbox test has no watcher and calls Reload itself, and the
 * last test only asks Matters about paths.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/HotReload.h"
#include "engine/backend/FileWatcher.h"
#include "engine/data/DataSceneSource.h"
#include "engine/render/TileMap.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "tests/engine/data/TempData.h"
#include "tests/support/CommandResult.h"

using namespace ek;
using ek::test::Slurp;
using ek::test::TempData;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// The smallest level check lets into the build order (StartParamets, three stars, a finish)
// with a knight, a crate and a placed coin.
std::string Level(const std::string& cratePosition) {
  // The position is pasted in as raw JSON: "[2, 0, 0]" makes a good level, while a quoted word is
  // still well-formed JSON, so the refusal comes from the crate's field and not from the parser.
  return R"({"name": "Level", "objects": [
      {"name": "StartParamets", "components": [{"type": "StartParamets"}]},
      {"name": "Knight", "position": [0, 0, 0], "components": [{"type": "Player", "_maxHealth": 100}]},
      {"name": "Crate", "position": )" + cratePosition + R"(},
      {"name": "Star1", "tag": "Star"}, {"name": "Star2", "tag": "Star"}, {"name": "Star3", "tag": "Star"},
      {"name": "Finish", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "FinishZone"}]},
      {"prefab": "prefabs/coin.json", "name": "Coin", "position": [4, 0, 0]}]})";
}

// A running level of a small data folder, its files watched as `play --dev` watches them.
class HotReloadFixture : public ::testing::Test {
 protected:
  // The tests expect the first saved change to bring reloads() to 1, so the whole folder is
  // written before the watcher opens on it.
  HotReloadFixture() {
    for (const char* table : {"en", "ru", "uk"})
      data.Write(std::string("texts/") + table + ".json",
                 Slurp((fs::path(EK_SOURCE_DIR) / "data/texts" / (std::string(table) + ".json")).string()));
    data.Write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/level.json"]})");
    data.Write("scenes/menu.json", R"({"name": "Menu", "objects": []})");
    data.Write("scenes/level.json", Level("[2, 0, 0]"));
    data.Write("prefabs/coin.json", R"({"name": "Coin", "tag": "Coins", "position": [0, 0, 0]})");
    engine.log.echo = false;
    engine.dataDir = data.Path();
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    engine.scenes().SetSource(std::make_unique<DataSceneSource>(data.Path()));
    std::string error;
    // EXPECT and not ASSERT: gtest's fatal assertions return from the function, which a
    // constructor does not allow. A failed load is recorded and the constructor goes on.
    EXPECT_TRUE(engine.scenes().LoadScene(1, &error)) << error;
    auto watcher = FileWatcher::Open(data.Path(), &error);
    EXPECT_NE(watcher, nullptr) << error;
    reload = std::make_unique<HotReload>(engine, std::move(watcher));
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      reload->BeforeFrame();
      engine.Frame(1.0f / 60.0f);
      reload->AfterFrame();
    }
  }

  // Plays frames, about 60 a second of real time, until `done`; gives up after five seconds
  // (a change is seen within a second; the rest is room for a slow machine).
  template <class Done>
  bool PlayUntil(Done done) {
    // Real time and not game time, because the files are saved and noticed outside the game's
    // clock. The condition is asked after a frame, so at least one frame is played before it can
    // hold.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return false;
  }

  // Looked up afresh at each use: a reload builds the level anew, so a pointer taken before it
  // must not be used after it.
  GameObject* Find(const char* path) const { return engine.activeScene()->FindByPath(path); }
  Player* Knight() const { return Find("Knight")->GetComponent<Player>(); }

  // Members are destroyed from the last to the first: reload goes before the engine it works on,
  // and the folder goes last.
  TempData data;
  Engine engine;
  std::unique_ptr<HotReload> reload;
};

TEST_F(HotReloadFixture, ASavedChangeRebuildsTheLevelWithinASecondAndTheKnightKeepsHisPlaceAndHealth) {
  // The file puts the knight at 0, 0 with 100 health. He is moved and hurt (100 - 30 = 70) so that
  // a plain rebuild from the file could not pass for a kept state.
  Knight()->transform().SetPosition({5, 1, 0});
  Knight()->TakeDamage(30);
  engine.prefs().SetInt("Coins", 7);

  data.Write("scenes/level.json", Level("[3, 0, 0]"));
  ASSERT_TRUE(PlayUntil([&] { return reload->reloads() == 1; })) << "the change was not seen";
  EXPECT_EQ(Find("Crate")->transform().position().x, 3);  // the new level
  EXPECT_EQ(Knight()->transform().position().x, 5);       // the knight where he was
  EXPECT_EQ(Knight()->transform().position().y, 1);
  EXPECT_EQ(Knight()->currentHealth(), 70);
  EXPECT_EQ(engine.prefs().GetInt("Coins"), 7);

  // A prefab the level places: its copy changes too.
  data.Write("prefabs/coin.json", R"({"name": "Coin", "tag": "Platform", "position": [0, 0, 0]})");
  // The count runs on from the first reload, so the second saved change is awaited as 2.
  ASSERT_TRUE(PlayUntil([&] { return reload->reloads() == 2; }));
  EXPECT_EQ(Find("Coin")->tag(), "Platform");
}

TEST_F(HotReloadFixture, AChangeCheckRefusesKeepsTheOldLevelAndShowsWhyUntilMended) {
  data.Write("scenes/level.json", Level("\"left\""));
  ASSERT_TRUE(PlayUntil([&] { return !reload->refusal().empty(); }));
  EXPECT_THAT(reload->refusal(), HasSubstr("scenes/level.json"));
  EXPECT_THAT(reload->refusal(), HasSubstr("\"Crate\""));
  EXPECT_TRUE(engine.notice.visible());
  EXPECT_THAT(engine.notice.text(), HasSubstr("scenes/level.json"));
  EXPECT_EQ(Find("Crate")->transform().position().x, 2);  // the old level plays on
  // 600 frames of 1/60 are ten seconds of game time, played without waiting, so a message that
  // faded on a short game timer would be gone by now.
  Frames(600);
  EXPECT_TRUE(engine.notice.visible()) << "the message stays while the file is broken";

  data.Write("scenes/level.json", Level("[6, 0, 0]"));
  // The refused save did not add to the count, so the mended file is reload 1 and the crate goes
  // straight from 2 to 6.
  ASSERT_TRUE(PlayUntil([&] { return reload->reloads() == 1; }));
  EXPECT_FALSE(engine.notice.visible());
  EXPECT_EQ(reload->refusal(), "");
  EXPECT_EQ(Find("Crate")->transform().position().x, 6);
}

// Each kind of file a level reads, edited under the running sandbox (a copy of the game's data).
TEST(HotReload, EveryKindOfFileALevelReadsIsSeenInTheRebuiltLevel) {
  TempData data;
  fs::copy(fs::path(EK_SOURCE_DIR) / "data", data.Path(), fs::copy_options::recursive);
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = data.Path();
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(data.Path()));
  ASSERT_TRUE(engine.scenes().LoadScene(5));  // the sandbox
  HotReload reload(engine, nullptr);  // told to reload, as a save would tell it
  // Replaces the first match only. When the game's data no longer holds the text, the ASSERT
  // leaves this lambda but not the test, and the message says which edit has to be brought up to
  // date.
  auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
    std::string text = Slurp(data.Path(file));
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
    data.Write(file, text.replace(at, from.size(), to));
  };
  auto rebuilt = [&] {
    EXPECT_TRUE(reload.Reload()) << reload.refusal();
    for (int i = 0; i < 3; ++i) {
      reload.BeforeFrame();
      engine.Frame(1.0f / 60.0f);
      reload.AfterFrame();
    }
    return engine.activeScene();
  };
  auto component = [&](const char* path, const char* type) {
    return engine.activeScene()->FindByPath(path)->GetComponentByTypeName(type);
  };

  // The searched text spans a line break, so it hits a layer whose data begins with 5, 0. That
  // tile is read back below as gids[0] of layers[1].
  edit("maps/sandbox.tmj", "\"data\": [\n  5, 0", "\"data\": [\n  6, 0");  // the ground's first tile
  rebuilt();
  EXPECT_EQ(static_cast<TileMap*>(component("Terrain", "TileMap"))->data().layers[1].gids[0], 6u);

  // The knight holds the sword: the first Idle of its clip set is the one he shows.
  edit("animations/knight.json", "\"frames\": \"knight_sword_idle_0..3\"", "\"frames\": \"knight_sword_walk_0..5\"");
  rebuilt();
  EXPECT_THAT(Registry::GetField(*component("Player", "SpriteRenderer"), "sprite")->ToString(), HasSubstr("knight_sword_walk"));

  edit("texts/en.json", "\"PauseID\": \"Paused\"", "\"PauseID\": \"Resting\"");
  rebuilt();
  EXPECT_EQ(static_cast<Text*>(component("HUD/PausePanel/PauseText", "Text"))->text(), "Resting");

  // One reload for each of the three edits.
  EXPECT_EQ(reload.reloads(), 3);
}

TEST(HotReload, OnlyTheFilesTheGameReadsCount) {
  for (const char* path : {"scenes/forest.json", "prefabs/coin.json", "maps/forest.tmx", "maps/tiles.tsx",
                           "animations/knight.json", "sprites/knight.png", "sprites/knight.json", "texts/ru.json",
                           "build.json"})
    EXPECT_TRUE(HotReload::Matters(path)) << path;
  // The folder alone does not decide: sprites/knight.png counts and sprites/README.md does not,
  // nor do the swap and backup files that editors leave beside the real ones.
  for (const char* path : {"scenes/.forest.json.swp", "maps/forest.tmx~", "sprites/README.md", "notes.txt",
                           "scenes/forest.json.kate-swp"})
    EXPECT_FALSE(HotReload::Matters(path)) << path;
}

}  // namespace
