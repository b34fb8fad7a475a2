/*
 * Drives the advert service through whole frames of a TestWorld, from creating and loading an
 * interstitial to showing and closing it. Loading takes time, so each test steps the world past
 * kLoadSeconds before it expects Show() to work. The card tests go on to what the player meets:
 * the game's clock and sound held while the card is up, and both back once a button or key closes
 * it.
 */
#include <gtest/gtest.h>

#include "engine/backend/SilentAudio.h"
#include "engine/services/Adverts.h"
#include "engine/ui/AdvertCard.h"
#include "engine/ui/Button.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

TEST(Adverts, AnInterstitialLoadsInRealTimeAndShowsOnce) {
  TestWorld w;
  w.Begin();
  auto advert = w.engine.adverts.CreateInterstitial("unit");
  advert->Load(AdRequest{});
  advert->Show();  // still loading: nothing
  EXPECT_FALSE(w.engine.adverts.showing());

  w.engine.time.timeScale = 0;  // a stopped game does not stop the service
  // Turns the loading time into frames at 60 a second; the extra frame makes up for the fraction
  // that the cast cuts off, as 90.6 becomes 90 and then 91.
  w.Frames(static_cast<int>(Adverts::kLoadSeconds * 60) + 1);
  ASSERT_TRUE(advert->IsLoaded());
  advert->Show();
  EXPECT_TRUE(w.engine.adverts.showing());
  EXPECT_EQ(w.engine.adverts.shownUnit(), "unit");
  w.engine.adverts.Close();
  advert->Show();  // a shown advert is spent
  EXPECT_FALSE(w.engine.adverts.showing());
  EXPECT_EQ(w.engine.adverts.shownCount(), 1);
}

TEST(Adverts, WithoutAUnitNothingLoads) {
  TestWorld w;
  w.Begin();
  auto advert = w.engine.adverts.CreateInterstitial("");
  advert->Load(AdRequest{});
  w.RunSeconds(Adverts::kLoadSeconds * 2);
  EXPECT_EQ(advert->state(), Interstitial::State::Failed);
  advert->Show();
  EXPECT_FALSE(w.engine.adverts.showing());
}

TEST(Adverts, InitialisationCompletesOnTheNextFrame) {
  TestWorld w;
  w.Begin();
  int completions = 0;
  w.engine.adverts.Initialize([&](const AdInitStatus&) { ++completions; });
  // Both callbacks wait for the next frame and run once each, which makes 2; the further frame
  // below shows that neither is called again.
  w.engine.adverts.Initialize([&](const AdInitStatus&) { ++completions; });  // again: harmless
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(w.engine.adverts.initialized());
  w.Frame();
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(w.engine.adverts.initialized());
  w.Frame();
  EXPECT_EQ(completions, 2);
}

TEST(AdvertCard, TheGameWaitsMutedUnderTheCardUntilThePlayerClosesIt) {
  TestWorld w;
  SilentAudio audio;
  w.engine.audio = &audio;
  audio.SetMasterVolume(0.7f);
  w.engine.listenerVolume = 0.7f;
  w.Begin();
  auto advert = w.engine.adverts.CreateInterstitial("unit");
  advert->Load(AdRequest{});
  w.RunSeconds(Adverts::kLoadSeconds + 0.1);
  advert->Show();

  GameObject* card = w.scene->FindByPath(kAdvertCardName);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(audio.masterVolume(), 0);
  const double frozenAt = w.engine.time.time;
  // Half a second of frames must not move the game's clock at all, hence the exact comparison.
  w.Frames(30);
  EXPECT_EQ(w.engine.time.time, frozenAt);

  Button* close = w.scene->FindByPath(std::string(kAdvertCardName) + "/CloseButton")->GetComponent<Button>();
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->Press());
  EXPECT_FALSE(w.engine.adverts.showing());
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.7f);
  w.Frame();
  EXPECT_GT(w.engine.time.time, frozenAt);
  EXPECT_EQ(w.scene->FindByPath(kAdvertCardName), nullptr);
  // The audio is declared after the world and so destroyed before it; the engine must let go of
  // the pointer first.
  w.engine.audio = nullptr;
}

TEST(AdvertCard, KeysAndPadsCloseItToo) {
  for (Key key : {Key::Space, Key::Submit, Key::Escape}) {
    // A fresh world for each key, so that no advert or key press is carried over from the one
    // before.
    TestWorld w;
    w.Begin();
    auto advert = w.engine.adverts.CreateInterstitial("unit");
    advert->Load(AdRequest{});
    w.RunSeconds(Adverts::kLoadSeconds + 0.1);
    advert->Show();
    w.Frame();
    ASSERT_TRUE(w.engine.adverts.showing());
    w.engine.input.PressKey(key);
    w.Frame();
    EXPECT_FALSE(w.engine.adverts.showing()) << static_cast<int>(key);
  }
}

}  // namespace
