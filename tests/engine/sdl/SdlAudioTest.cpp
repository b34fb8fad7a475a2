#include <gtest/gtest.h>

#include "engine/sdl/SdlAudio.h"

using namespace ek;

namespace {

// On the dummy audio driver the mixer runs as on a real device, without a sound card.
class SdlAudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!audio.Open(&error)) GTEST_SKIP() << error;
  }
  sdl::SdlAudio audio{std::string(EK_SOURCE_DIR) + "/data"};
};

TEST_F(SdlAudioFixture, PlaysAndStopsClipsByName) {
  const int music = audio.Play("level", 0.5f, true);
  ASSERT_GE(music, 0);
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
}

// Effects are read a few a frame after the device opens; one played before its turn is read
// at once, and reading ahead later neither loses nor doubles it.
TEST_F(SdlAudioFixture, AnEffectPlaysBeforeAndAfterItIsReadAhead) {
  const int early = audio.Play("coin", 1, false);
  ASSERT_GE(early, 0);
  EXPECT_TRUE(audio.IsPlaying(early));
  for (int frame = 0; frame < 60; ++frame) audio.ReadAhead();
  EXPECT_TRUE(audio.IsPlaying(early));
  const int later = audio.Play("coin", 1, false);
  EXPECT_GE(later, 0);
  EXPECT_NE(early, later);
}

TEST_F(SdlAudioFixture, AnUnknownClipPlaysNothing) {
  EXPECT_EQ(audio.Play("no_such_clip", 1, false), -1);
  EXPECT_EQ(audio.Play("", 1, false), -1);
  EXPECT_FALSE(audio.IsPlaying(-1));
}

TEST_F(SdlAudioFixture, AStaleVoiceNeverStopsTheNextSoundOnItsChannel) {
  const int first = audio.Play("level", 1, true);
  audio.Stop(first);
  const int second = audio.Play("menu", 1, true);  // very likely the same channel
  ASSERT_GE(second, 0);
  EXPECT_NE(first, second);
  audio.Stop(first);
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.SetVoiceVolume(first, 0);  // no effect either
  audio.Stop(second);
}

}  // namespace
