/*
 * Checks the way from choosing a level to standing in it: which buttons saved progress opens, how
 * finishing a level raises that progress, and how a load request is carried out. The preferences
 * link the parts: "Level" holds the progress and "RestartCount" the requests since the last advert
 * turn. A request through OnLoadLevel counts itself, may show an advert, shows a blocking panel,
 * waits, then shows the loading screen and holds the new scene back until the bar is full. Empty
 * scenes stand in for real levels, so a change is seen in the active build index.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/Adverts.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/AdvertCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/AdManager.h"
#include "game/flow/LoadScene.h"
#include "game/flow/SaveLevel.h"
#include "game/flow/SelectLevel.h"
#include "tests/game/flow/FlowKit.h"

using namespace ek;
using namespace ek::test;

namespace {

// A level button as the selection screen builds it: five children, the lock at 3.
Button& LevelButton(TestWorld& w, const std::string& name) {
  // Children are added in the order of the list, and the checks address them by position, so
  // reordering the names changes what is tested. Only the lock starts active; opening a button
  // therefore has to flip every child.
  GameObject& g = w.Object(name);
  Button& b = g.AddComponent<Button>();
  for (const char* child : {"Number", "Stars", "Name", "Lock", "Frame"}) {
    GameObject& c = w.Object(child, &g.transform());
    c.SetActive(std::string(child) == "Lock");
  }
  return b;
}

// Takes the child by position without a range check, so it suits only buttons built by
// LevelButton.
bool Shows(Button& b, int child) { return b.transform().children()[child]->gameObject().activeSelf(); }

// The expected count is the saved level plus one, limited to the number of buttons, with an absent
// value counting as 0. Level 3 with 6 buttons opens 4; level 9 with 3 buttons opens 3.
struct OpenCase {
  const char* name;
  std::optional<int> level;  // the saved "Level"; nullopt: absent
  int buttons;
  int open;  // buttons 0..open-1 open
};

class SelectLevelOpens : public ::testing::TestWithParam<OpenCase> {};

TEST_P(SelectLevelOpens, ButtonsUpToTheSavedProgress) {
  const OpenCase& c = GetParam();
  TestWorld w;
  // Written before Begin, since the buttons are set up from the saved value at start-up. With
  // nullopt the key is left out altogether, which is not the same as storing 0.
  if (c.level) w.prefs().SetInt("Level", *c.level);
  std::vector<Button*> buttons;
  for (int i = 0; i < c.buttons; ++i) buttons.push_back(&LevelButton(w, "Level" + std::to_string(i)));
  auto& select = w.Object("Select").AddComponent<SelectLevel>();
  Set(select, "_levelButton", Refs(buttons));
  Set(select, "_buttonSprite", Value(std::string("ui_level_unlocked")));
  w.Begin();
  w.Frame();

  for (int i = 0; i < c.buttons; ++i) {
    Button& b = *buttons[i];
    const bool open = i < c.open;
    EXPECT_EQ(b.interactable(), open) << "button " << i;
    EXPECT_EQ(b.sprite(), open ? "ui_level_unlocked" : "") << "button " << i;
    // Child 3 is left out of this list because the lock goes the opposite way: it shows while the
    // others are hidden.
    for (int child : {0, 1, 2, 4}) EXPECT_EQ(Shows(b, child), open) << "button " << i << " child " << child;
    EXPECT_EQ(Shows(b, 3), !open) << "button " << i << " lock";
  }
}

INSTANTIATE_TEST_SUITE_P(Progress, SelectLevelOpens,
                         ::testing::Values(OpenCase{"NoProgress", std::nullopt, 3, 1},
                                           OpenCase{"FirstLevelDone", 1, 3, 2},
                                           OpenCase{"LevelThree", 3, 6, 4},
                                           OpenCase{"MoreButtonsThanLevels", 2, 8, 3},
                                           OpenCase{"ProgressPastTheList", 9, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no progress saved, the first button opens. This one has a single child, so positions 1 to
// 4, the lock among them, do not exist and must be passed over while child 0 is still shown.
TEST(SelectLevel, AButtonWithFewChildrenOpensWithoutFault) {
  TestWorld w;
  GameObject& g = w.Object("Bare");
  Button& bare = g.AddComponent<Button>();
  w.Object("OnlyChild", &g.transform()).SetActive(false);
  auto& select = w.Object("Select").AddComponent<SelectLevel>();
  Set(select, "_levelButton", Refs(std::vector<Button*>{&bare}));
  w.Begin();
  w.Frame();
  EXPECT_TRUE(bare.interactable());
  EXPECT_TRUE(g.transform().children()[0]->gameObject().activeSelf());
}

// The expected result is the larger of the two numbers: 5 saved and 2 finished stays 5, 1 and 2
// gives 2. With nothing saved, the finished level is stored.
struct SaveCase {
  std::optional<int> before;
  int finished;
  int after;
};

class SaveLevelRaises : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveLevelRaises, ProgressOnlyGrows) {
  const SaveCase& c = GetParam();
  TestWorld w;
  w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(6));
  // LevelSave takes no argument; the finished level is the build index of the active scene, so
  // that scene has to be loaded first. Six scenes cover the indices 0 to 5.
  ASSERT_TRUE(w.engine.scenes().LoadScene(c.finished));
  if (c.before) w.prefs().SetInt("Level", *c.before);
  // Created in the scene just loaded, then made live and given a frame, so that Instance is set
  // before it is checked.
  GameObject& g = w.engine.activeScene()->CreateObject("Save");
  auto& save = g.AddComponent<SaveLevel>();
  w.engine.activeScene()->GoLive(g);
  w.Frame();
  ASSERT_EQ(SaveLevel::Instance, &save);
  save.LevelSave();
  EXPECT_EQ(w.prefs().GetInt("Level"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveLevelRaises,
                         ::testing::Values(SaveCase{5, 2, 5}, SaveCase{std::nullopt, 2, 2}, SaveCase{1, 2, 2},
                                           SaveCase{2, 2, 2}));

// The loading routine, in a build order of empty scenes.
class LoadSceneFixture : public ::testing::Test {
 protected:
  // Four scenes give valid indices 0 to 3. Panel, loading screen and bar start hidden or empty, so
  // whatever shows later comes from the request.
  void SetUp() override {
    w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(4));
    invis = &w.Object("InvisPanel");
    invis->SetActive(false);
    canvas = &w.Object("LoadCanvas");
    canvas->SetActive(false);
    slider = &w.Object("Slider").AddComponent<Image>();
    slider->SetFillAmount(0);
    load = &w.Object("Loader").AddComponent<LoadScene>();
    Set(*load, "_invisPanel", Ref(*invis));
    Set(*load, "_loadCanvas", Ref(*canvas));
    Set(*load, "_slider", Ref(*slider));
  }

  TestWorld w;
  GameObject* invis = nullptr;
  GameObject* canvas = nullptr;
  Image* slider = nullptr;
  LoadScene* load = nullptr;
};

TEST(LoadSceneFill, FullOnceTheLoadReachesNineTenths) {
  const std::pair<float, float> cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.2f, 0}};
  for (auto [progress, fill] : cases) EXPECT_FLOAT_EQ(LoadScene::FillFor(progress), fill) << progress;
}

TEST_F(LoadSceneFixture, TheRequestShowsThePanelAtOnceAndTheLoadingScreenAfterTheWait) {
  w.Begin();
  w.Frame();
  // Slowed on purpose, as in a paused or slowed game: the request has to put the scale back to 1
  // at once.
  w.engine.time.timeScale = 0.25f;
  load->OnLoadLevel(2);
  EXPECT_EQ(w.engine.time.timeScale, 1);
  EXPECT_TRUE(invis->activeSelf());
  EXPECT_FALSE(canvas->activeSelf());

  w.RunSeconds(1.1);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 0);

  // The wait ends, the load starts held back; its progress reaches 0.9 at the end of that
  // frame, the bar fills in FillSeconds and lets it through, and the scene changes then.
  while (!canvas->activeSelf()) w.Frame();
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 0);
  // Half the fill time leaves the bar short of full, so the old scene must still be active. The
  // second half gets three extra frames, 0.05 s, for the steps around the fill.
  w.RunSeconds(LoadScene::FillSeconds / 2);
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 0) << "held while the bar is on its way";
  w.RunSeconds(LoadScene::FillSeconds / 2 + 3.0 / 60);
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 2);
}

// The bar heads for the load's own fill at no more than empty to full in FillSeconds, and
// never goes back.
TEST(LoadSceneFill, TheBarMovesTowardTheLoadsFillAtItsOwnPace) {
  struct Case {
    float shown, progress, seconds, next;
  };
  // A quarter of FillSeconds allows a step of 0.25, which keeps the expected values readable
  // whatever the constant is.
  const float quarter = LoadScene::FillSeconds / 4;
  const Case cases[] = {
      {0, 0.9f, quarter, 0.25f},          // a load done in one step: a quarter of the way
      {0.5f, 0.9f, quarter, 0.75f},       // on its way
      {0.9f, 0.9f, quarter, 1},           // the last step stops at full
      {0.1f, 0.18f, quarter, 0.2f},       // a slow load: the bar waits for it
      {0.6f, 0.45f, quarter, 0.6f},       // never back
      {0, 0.9f, LoadScene::FillSeconds * 3, 1},
      {0.3f, 0.9f, -1, 0.3f},             // a clock that runs backwards moves nothing
  };
  // The result is the shown fill plus seconds / FillSeconds, stopped at the load's own fill. From
  // 0.1 the step would reach 0.35, but progress 0.18 allows 0.2. At 0.6 with progress 0.45 the
  // target is 0.5, already passed, so the bar stays.
  for (const Case& c : cases)
    EXPECT_NEAR(LoadScene::NextFill(c.shown, c.progress, c.seconds), c.next, 1e-5f)
        << c.shown << " toward progress " << c.progress << " after " << c.seconds << " s";
}

TEST_F(LoadSceneFixture, ALoadDoneInOneStepStillShowsTheBarFilling) {
  std::vector<float> fills;
  w.Begin();
  w.Frame();
  load->OnLoadLevel(3);
  // At most 200 frames, about 3.3 s, so a load that never finishes fails the check below instead
  // of hanging. The index is tested before the slider is read, because the slider belongs to the
  // old scene.
  for (int frame = 0; frame < 200 && w.engine.scenes().activeBuildIndex() == 0; ++frame) {
    if (canvas->activeSelf()) fills.push_back(slider->fillAmount());
    w.Frame();
  }
  ASSERT_EQ(w.engine.scenes().activeBuildIndex(), 3);
  // Empty and full are left out of the count: a bar that jumps from 0 to 1 gives no values in
  // between and fails.
  const auto between = std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0 && f < 1; });
  EXPECT_GE(between, 5) << "the bar should be seen on its way for several frames";
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  // No slower than the bar's own time and a frame or two on top of the wait.
  EXPECT_LE(fills.size() / 60.0, LoadScene::FillSeconds + 4.0 / 60);
}

TEST_F(LoadSceneFixture, ActivationWaitsUntilTheFillIsFull) {
  // Starts at -1, a value no fill can have, so a build that never happened cannot look like a full
  // bar.
  float fillAtActivation = -1;
  std::vector<float> fillsWhileHeld;
  // Replaces the fixture's source with one that calls back while the new scene is being built. The
  // old scene still stands then, so the slider can be read at the very moment of activation.
  w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(4, [&] { fillAtActivation = slider->fillAmount(); }));
  w.Begin();
  w.Frame();
  load->OnLoadLevel(3);
  for (int frame = 0; frame < 200 && w.engine.scenes().activeBuildIndex() == 0; ++frame) {
    if (canvas->activeSelf()) fillsWhileHeld.push_back(slider->fillAmount());
    w.Frame();
  }
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 3);
  EXPECT_FLOAT_EQ(fillAtActivation, 1);
  // Read before the load began, the fill starts empty.
  ASSERT_FALSE(fillsWhileHeld.empty());
  EXPECT_FLOAT_EQ(fillsWhileHeld.front(), 0);
}

TEST_F(LoadSceneFixture, ARefusedSceneLeavesThePlayerAPlayableScreen) {
  w.Begin();
  w.Frame();
  load->OnLoadLevel(9);  // not in the build order
  // Two seconds outlast the wait before loading, so the refusal has happened by now. The blocking
  // panel must be taken down too, or it would stay over the scene the player is still in.
  w.RunSeconds(2);
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 0);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(invis->activeSelf());
}

// Every request in a scene of its own, as the game does: each new scene reads the counter.
TEST(LoadSceneCadence, EveryFourthRequestShowsTheAdvertAndStartsCountingAgain) {
  TestWorld w;
  w.Begin();
  auto& ads = w.Object("Ads").AddComponent<AdManager>();
  // An advert needs kLoadSeconds before it can be shown; the extra 0.1 s keeps the check off the
  // exact boundary.
  w.RunSeconds(Adverts::kLoadSeconds + 0.1);
  ASSERT_TRUE(ads.advert()->IsLoaded());

  std::vector<int> counters;
  std::vector<bool> shown;
  for (int request = 0; request < 5; ++request) {
    GameObject& g = w.Object("Loader" + std::to_string(request));
    auto& loader = g.AddComponent<LoadScene>();
    // The frame lets the new loader start and read the stored counter before the request raises
    // it.
    w.Frame();
    // shownCount keeps growing over the test, so each request is judged by the difference it
    // makes.
    const int before = w.engine.adverts.shownCount();
    loader.OnLoadLevel(1);
    counters.push_back(w.prefs().GetInt("RestartCount"));
    shown.push_back(w.engine.adverts.shownCount() > before);
    // Closes the advert from the fourth request, then asks for a fresh one and waits out its
    // loading, so a later request is not held back merely for want of an advert.
    if (w.engine.adverts.showing()) w.engine.adverts.Close();
    g.SetActive(false);  // the scene would go; its routine with it
    ads.RefreshAd();
    w.RunSeconds(Adverts::kLoadSeconds + 0.1);
  }
  // Counted up to 3, then the fourth request resets to 0 and shows the advert; the fifth starts
  // again at 1 without one.
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 0, 1}));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false}));
}

// The card promises new levels until the story has closed; from the next advert on, it thanks
// the player instead.
TEST(AdvertMessage, FollowsWhetherTheStoryHasClosed) {
  TestWorld w;
  w.Begin();
  auto& ads = w.Object("Ads").AddComponent<AdManager>();
  std::vector<std::string> messages;
  for (bool storyClosed : {false, true}) {
    // Set before RefreshAd, so the advert requested next is the first to carry the other message.
    // The first pass leaves the key absent, which counts as not closed.
    if (storyClosed) w.prefs().SetInt(AdManager::StoryClosedKey, 1);
    ads.RefreshAd();
    w.RunSeconds(Adverts::kLoadSeconds + 0.1);
    ads.ShowInterstitaAD();
    ASSERT_TRUE(w.engine.adverts.showing());
    // The card is found by its path in the scene. The text id is compared, not the wording on the
    // screen.
    GameObject* body = w.scene->FindByPath(std::string(kAdvertCardName) + "/Card/Body");
    ASSERT_NE(body, nullptr);
    messages.push_back(body->GetComponent<Text>()->textId());
    w.engine.adverts.Close();
  }
  EXPECT_EQ(messages, (std::vector<std::string>{"AdvertID", "AdvertAfterEndID"}));
}

TEST(LoadSceneCadence, ARequestRightAfterTheSceneStartsFindsNoAdvertYetAndStillLoads) {
  TestWorld w;
  w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(2));
  // Three counted requests make the next one the fourth. Only one frame has passed since the
  // start, so the advert is not loaded yet; the counter still returns to 0 and the level still
  // loads.
  w.prefs().SetInt("RestartCount", 3);
  w.Object("Ads").AddComponent<AdManager>();
  auto& loader = w.Object("Loader").AddComponent<LoadScene>();
  w.Begin();
  w.Frame();
  loader.OnLoadLevel(1);
  EXPECT_EQ(w.prefs().GetInt("RestartCount"), 0);
  EXPECT_FALSE(w.engine.adverts.showing());
  w.RunSeconds(2);
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 1);
}

TEST(LoadSceneCadence, WithoutAnAdManagerTheCountGoesOnAndNothingShows) {
  TestWorld w;
  w.prefs().SetInt("RestartCount", 3);
  auto& loader = w.Object("Loader").AddComponent<LoadScene>();
  w.Begin();
  w.Frame();
  // Instance is static and shared by the tests in this program, so it is set to null here rather
  // than relying on which tests ran before. The request must then count its turn without an ad
  // manager to call.
  AdManager::Instance = nullptr;
  loader.OnLoadLevel(1);
  EXPECT_EQ(w.prefs().GetInt("RestartCount"), 0);
  EXPECT_EQ(w.engine.adverts.shownCount(), 0);
}

}  // namespace
