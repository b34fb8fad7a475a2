// The engine's own notice over the game: when it is drawn, for how long, and that the store's
// troubles reach it while a scene plays.
#include "engine/runtime/ScreenNotice.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/FrameBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Localization.h"
#include "engine/services/PreferenceStore.h"
#include "tests/support/TestWorld.h"

using namespace ek;

namespace {

bool Shows(const DrawList& list, const std::string& text) {
  return std::any_of(list.commands.begin(), list.commands.end(),
                     [&](const DrawCommand& c) { return c.kind == DrawKind::Text && c.text == text; });
}

TEST(ScreenNotice, IsDrawnOverEverythingForItsSecondsOfRealTimeAndThenGone) {
  test::TestWorld w;
  w.Object("Label").AddComponent<Text>();
  w.Begin();
  w.engine.time.timeScale = 0;  // a paused game: the notice still fades on time
  w.engine.notice.Show("Progress will not be kept this time: the saved game is read-only (prefs.db).");
  SpriteLibrary sprites;
  FrameBuilder builder(sprites);
  builder.overlay = [&w](DrawList& out) { w.engine.notice.AddTo(out); };  // as the game's window does
  DrawList list;

  for (int frame = 0; frame < 60 * 6 - 1; ++frame) w.engine.Frame(test::TestWorld::kFrame);
  builder.Build(*w.scene, list);
  ASSERT_TRUE(w.engine.notice.visible());
  EXPECT_TRUE(Shows(list, w.engine.notice.text()));
  EXPECT_EQ(list.commands.back().text, w.engine.notice.text());  // last: over the game and its HUD

  w.engine.Frame(test::TestWorld::kFrame);
  w.engine.Frame(test::TestWorld::kFrame);
  builder.Build(*w.scene, list);
  EXPECT_FALSE(w.engine.notice.visible());
  EXPECT_FALSE(Shows(list, w.engine.notice.text()));
  EXPECT_EQ(w.engine.notice.shownCount(), 1);
}

// In the language the player chose, from the shipped tables.
TEST(ScreenNotice, TheStoresTroublesDuringPlayReachThePlayerInTheirLanguage) {
  const PlayerNotice diskFull{"NoticeDiskFull",
                              "The disk is full: progress is kept for now and saved as soon as there is room.", {}};
  test::TestWorld w;
  w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/data";
  w.Begin();
  ASSERT_TRUE(w.engine.prefs().onNotice);
  w.engine.prefs().onNotice(diskFull);
  EXPECT_TRUE(w.engine.notice.visible());
  EXPECT_EQ(w.engine.notice.text(), diskFull.english);

  w.engine.localization().SetLanguage(Language::Ukrainian);
  w.engine.prefs().onNotice(diskFull);
  EXPECT_EQ(w.engine.notice.text(),
            "Диск заповнений: поступ поки зберігається в пам'яті й збережеться, щойно з'явиться місце.");
}

}  // namespace
