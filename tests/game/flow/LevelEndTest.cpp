/*
 * Plays a level to its end, by finish or by death, and checks what is shown, played and stored.
 * SetUp loads an empty scene as the level, BuildLevel fills it, and then Touch, Finish or
 * TakeDamage set things off before the tests read animators, texts, images, music and preferences.
 * The parameterised tests use small worlds of their own: one saves stars over an earlier result,
 * the other shows a saved result as a row of images. Both sides meet in a preference key that ends
 * in the level's build index.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Adverts.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/AdManager.h"
#include "game/flow/DefeatPanel.h"
#include "game/flow/FinishZone.h"
#include "game/flow/SaveLevel.h"
#include "game/flow/StarCount.h"
#include "game/flow/StarDisplay.h"
#include "game/flow/StarsDisplay.h"
#include "game/flow/WinerPanel.h"
#include "game/sound/ChangeGameSound.h"
#include "tests/game/flow/FlowKit.h"
#include "tests/game/player/PlayerRig.h"

using namespace ek;
using namespace ek::test;

namespace {

// A level with the whole end-of-level kit, loaded as build index 2 of a build order.
class LevelEnd : public ::testing::Test {
 protected:
  static constexpr int kLevel = 2;

  // The level must be loaded through the scene manager to get build index 2, which the saved
  // values depend on. Loading makes a new Scene, so w.scene is pointed at it before objects are
  // added, and the layers are set again because EmptyScenes builds the scene without them.
  void SetUp() override {
    w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(4));
    ASSERT_TRUE(w.engine.scenes().LoadScene(kLevel));
    w.scene = w.engine.activeScene();
    w.scene->SetLayers(GameLayers());
  }

  GameObject& Live(GameObject& g) {
    w.scene->GoLive(g);
    return g;
  }

  // Needs SetUp's loaded scene. The buttons are made early because both the defeat panel and the
  // finish zone refer to them. One frame runs at the end, so tests can read started components at
  // once, such as the "0 / 3" text.
  void BuildLevel() {
    rig = std::make_unique<PlayerRig>(w, Vec3{0, 5, 0});
    hudButtons = &w.Object("Buttons");

    GameObject& counter = w.Object("StarCount");
    starText = &counter.AddComponent<Text>();
    starAnimator = &counter.AddComponent<Animator>();
    starCount = &counter.AddComponent<StarCount>();
    Set(*starCount, "_text", Ref(*starText));

    GameObject& row = w.Object("StarRow");
    for (int i = 0; i < 3; ++i) starImages.push_back(&w.Object("Star" + std::to_string(i), &row.transform()).AddComponent<Image>());
    starDisplay = &row.AddComponent<StarDisplay>();
    Set(*starDisplay, "_star", Refs(starImages));
    Set(*starDisplay, "_starSprite", Value(std::string("ui_star_full")));

    GameObject& win = w.Object("WinPanel");
    winAnimator = &win.AddComponent<Animator>();
    win.AddComponent<WinerPanel>();
    GameObject& defeat = w.Object("DefeatPanel");
    defeatAnimator = &defeat.AddComponent<Animator>();
    Set(defeat.AddComponent<DefeatPanel>(), "_uiButtons", Ref(*hudButtons));

    GameObject& music = w.Object("Music");
    musicSource = &music.AddComponent<AudioSource>();
    musicSource->SetClip("level");
    musicSource->SetLoop(true);
    // Order matters: the tests expect the first clip after a finish and the second after a death.
    Set(music.AddComponent<ChangeGameSound>(), "_clip", ValueList{Value("win"), Value("defeat")});

    w.Object("SaveLevel").AddComponent<SaveLevel>();
    finish = &w.Object("Finish").AddComponent<FinishZone>();
    Set(*finish, "_uiButton", Ref(*hudButtons));
    w.Frame();
    musicSource->Play();
  }

  // Hands the pickup's collider straight to the player's handler, so no physics step or overlap is
  // needed and the object can lie far away at 50, 50. Each call makes a new object, so two calls
  // with "Star" count as two stars.
  void Touch(const char* tag) {
    GameObject& thing = w.Object(std::string("Pickup") + tag, nullptr, {50, 50, 0});
    thing.SetTag(tag);
    auto& collider = thing.AddComponent<BoxCollider>();
    collider.SetIsTrigger(true);
    rig->collision->OnTriggerEnter(collider);
  }

  // Calls the zone's handler directly with the player's own collider; rig and finish must be set
  // first.
  void Finish() { finish->OnTriggerEnter(*rig->object->GetComponent<BoxCollider>()); }

  TestWorld w{GameLayers()};
  std::unique_ptr<PlayerRig> rig;
  GameObject* hudButtons = nullptr;
  Text* starText = nullptr;
  Animator* starAnimator = nullptr;
  StarCount* starCount = nullptr;
  std::vector<Image*> starImages;
  StarDisplay* starDisplay = nullptr;
  Animator* winAnimator = nullptr;
  Animator* defeatAnimator = nullptr;
  AudioSource* musicSource = nullptr;
  FinishZone* finish = nullptr;
};

TEST_F(LevelEnd, StarsCountOnBothDisplaysFromTheFirstFrame) {
  BuildLevel();
  EXPECT_EQ(starText->text(), "0 / 3");
  Touch("Star");
  Touch("Star");
  EXPECT_EQ(starText->text(), "2 / 3");
  EXPECT_EQ(starAnimator->state(), StarCount::Play);
  EXPECT_EQ(starImages[0]->sprite(), "ui_star_full");
  EXPECT_EQ(starImages[1]->sprite(), "ui_star_full");
  EXPECT_EQ(starImages[2]->sprite(), "");
}

TEST_F(LevelEnd, AFourthStarReadsFourOfThreeAndLightsOnlyTheImagesThereAre) {
  BuildLevel();
  for (int i = 0; i < 4; ++i) Touch("Star");
  EXPECT_EQ(starText->text(), "4 / 3");
  for (Image* image : starImages) EXPECT_EQ(image->sprite(), "ui_star_full");
  Finish();
  // The count is stored uncapped: 4, although the row has three images.
  EXPECT_EQ(w.prefs().GetInt(StarCount::KeyFor(kLevel)), 4);
}

TEST_F(LevelEnd, ThePlayerAtTheFinishWinsAndEverythingIsSaved) {
  BuildLevel();
  for (int i = 0; i < 3; ++i) Touch("Star");
  Finish();
  EXPECT_FALSE(rig->mover->IsCanMove);
  EXPECT_TRUE(winAnimator->GetBool(WinerPanel::Action));
  EXPECT_EQ(w.prefs().GetInt("Level"), kLevel);
  EXPECT_EQ(w.prefs().GetInt("Star Count Level 2"), 3);
  EXPECT_EQ(musicSource->clip(), "win");
  EXPECT_FALSE(musicSource->loop());
  EXPECT_FALSE(hudButtons->activeSelf());
  EXPECT_FALSE(defeatAnimator->GetBool(DefeatPanel::Action));
}

TEST_F(LevelEnd, AnEnemyOrABoxAtTheFinishDoesNothing) {
  BuildLevel();
  GameObject& enemy = w.Object("Enemy");
  enemy.SetTag("Enemy");
  finish->OnTriggerEnter(enemy.AddComponent<BoxCollider>());
  EXPECT_FALSE(winAnimator->GetBool(WinerPanel::Action));
  // Checks for the key itself, so even a stored zero would fail.
  EXPECT_FALSE(w.prefs().HasKey("Level"));
  EXPECT_TRUE(hudButtons->activeSelf());
}

// Builds only the player, the buttons, SaveLevel and the zone. With no panels, music or StarCount
// the level is still saved and the buttons hidden, and no star key is written.
TEST_F(LevelEnd, AFinishWithAMissingPieceStillRunsTheRest) {
  rig = std::make_unique<PlayerRig>(w, Vec3{0, 5, 0});
  hudButtons = &w.Object("Buttons");
  w.Object("SaveLevel").AddComponent<SaveLevel>();
  finish = &w.Object("Finish").AddComponent<FinishZone>();
  Set(*finish, "_uiButton", Ref(*hudButtons));
  w.Frame();
  Finish();
  EXPECT_EQ(w.prefs().GetInt("Level"), kLevel);
  EXPECT_FALSE(hudButtons->activeSelf());
  EXPECT_FALSE(w.prefs().HasKey(StarCount::KeyFor(kLevel)));
}

// An empty saved means that no key exists before the run; taken is the number of TakeStar calls,
// and kept the value expected after SaveStars.
struct BestCase {
  const char* name;
  std::optional<int> saved;
  int taken;
  int kept;
};

class BestStars : public ::testing::TestWithParam<BestCase> {};

TEST_P(BestStars, TheBestIsKeptNeverLowered) {
  const BestCase& c = GetParam();
  TestWorld w;
  w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(6));
  ASSERT_TRUE(w.engine.scenes().LoadScene(5));
  if (c.saved) w.prefs().SetInt("Star Count Level 5", *c.saved);
  // This test does not repoint w.scene after the load, so it creates the object in the active
  // scene and takes it live by hand, once StarCount is on it.
  GameObject& g = w.engine.activeScene()->CreateObject("Stars");
  auto& count = g.AddComponent<StarCount>();
  w.engine.activeScene()->GoLive(g);
  w.Frame();
  for (int i = 0; i < c.taken; ++i) count.TakeStar();
  count.SaveStars();
  // Tells a stored 0 from no entry: a first finish with no stars must still write the key.
  EXPECT_TRUE(w.prefs().HasKey("Star Count Level 5"));
  EXPECT_EQ(w.prefs().GetInt("Star Count Level 5"), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Replays, BestStars,
                         ::testing::Values(BestCase{"FirstFinishWithNone", std::nullopt, 0, 0},
                                           BestCase{"WorseReplay", 2, 1, 2},
                                           BestCase{"EqualReplay", 2, 2, 2},
                                           BestCase{"BetterReplay", 2, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StarKey, TheBuildIndexInDecimalAfterTheSpace) {
  EXPECT_EQ(StarCount::KeyFor(12), "Star Count Level 12");
  EXPECT_EQ(StarCount::KeyFor(0), "Star Count Level 0");
}

// lit is how many images, counted from the left, must show the full star. A saved 7 lights all 3
// and a saved -1 lights none, so values outside the row must not reach past its ends.
struct SavedStarsCase {
  std::optional<int> saved;
  int lit;
};

class SavedStars : public ::testing::TestWithParam<SavedStarsCase> {};

TEST_P(SavedStars, TheSelectionScreenLightsTheSavedBest) {
  const SavedStarsCase& c = GetParam();
  TestWorld w;
  if (c.saved) w.prefs().SetInt("Star Count Level 3", *c.saved);
  GameObject& row = w.Object("Stars");
  std::vector<GameObject*> stars;
  for (int i = 0; i < 3; ++i) {
    GameObject& s = w.Object("Star" + std::to_string(i), &row.transform());
    // Starts each image on the empty sprite, so that one the display leaves alone can be told from
    // a lit one.
    s.AddComponent<Image>().SetSprite("ui_star_empty");
    stars.push_back(&s);
  }
  auto& display = row.AddComponent<StarsDisplay>();
  Set(display, "stars", Refs(stars));
  Set(display, "_starSprite", Value(std::string("ui_star_full")));
  // Selects the key "Star Count Level 3" that was filled above.
  Set(display, "levelCount", Value(3));
  w.Begin();
  w.Frame();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(stars[i]->GetComponent<Image>()->sprite(), i < c.lit ? "ui_star_full" : "ui_star_empty") << i;
}

INSTANTIATE_TEST_SUITE_P(Saved, SavedStars,
                         ::testing::Values(SavedStarsCase{std::nullopt, 0}, SavedStarsCase{0, 0}, SavedStarsCase{2, 2},
                                           SavedStarsCase{7, 3}, SavedStarsCase{-1, 0}));

TEST_F(LevelEnd, DeathOpensTheDefeatPanelAndPlaysTheDefeatTune) {
  BuildLevel();
  rig->player->TakeDamage(1000);
  EXPECT_TRUE(defeatAnimator->GetBool(DefeatPanel::Action));
  EXPECT_FALSE(hudButtons->activeSelf());
  EXPECT_EQ(musicSource->clip(), "defeat");
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_FALSE(winAnimator->GetBool(WinerPanel::Action));
}

TEST_F(LevelEnd, TheThirdDeathShowsTheLoadedAdvert) {
  // Two deaths are already on record, so the single one below is the third; the count is back at 0
  // afterwards.
  w.prefs().SetInt("DieCount", 2);
  w.Object("Ads").AddComponent<AdManager>();
  BuildLevel();
  // Lets the advert finish loading, with 0.1 s to spare, before the player dies.
  w.RunSeconds(Adverts::kLoadSeconds + 0.1);
  rig->player->TakeDamage(1000);
  EXPECT_TRUE(w.engine.adverts.showing());
  EXPECT_EQ(w.engine.adverts.shownUnit(), AdManager::AdvertUnitId());
  EXPECT_EQ(w.prefs().GetInt("DieCount"), 0);
}

}  // namespace
