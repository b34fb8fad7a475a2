/*
 * Checks what an audio source sends to its backend and what it records about itself. Most tests
 * attach a SilentAudio to the engine, play clips through sources, and then read back the voices it
 * was given, with their clip, loop flag and volume. Voices are numbered in the order they were
 * started, so the indices in the checks follow the order of the Play and PlayOneShot calls. The
 * volume a voice is heard at is the product of the source's volume, the shot's volume, the
 * listener's volume and, for sounds not marked as music, the effects volume.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/SilentAudio.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::test::TestWorld;

namespace {

class AudioFixture : public ::testing::Test {
 protected:
  // The engine only borrows the backend. The destructor takes it away again before the members go,
  // so sources torn down with the world no longer reach it.
  AudioFixture() { w.engine.audio = &silent; }
  ~AudioFixture() override { w.engine.audio = nullptr; }
  // Adds a new object for each call. The world owns the source, and the reference is valid as long
  // as w is.
  AudioSource& Source(const std::string& clip, float volume = 1, bool loop = false) {
    auto& s = w.Object("Speaker").AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetLoop(loop);
    s.SetVolume(volume);
    return s;
  }
  // Declared before w and so destroyed after it.
  SilentAudio silent;
  TestWorld w;
};

TEST_F(AudioFixture, TheSilentBackendRecordsEveryPlay) {
  AudioSource& music = Source("level", 0.8f, true);
  w.Begin();
  music.Play();
  music.PlayOneShot("coin", 0.5f);
  music.PlayOneShot("hit_enemy");
  ASSERT_EQ(silent.voices().size(), 3u);
  EXPECT_EQ(silent.voices()[0].clip, "level");
  EXPECT_TRUE(silent.voices()[0].loop);
  EXPECT_FLOAT_EQ(silent.voices()[0].volume, 0.8f);
  EXPECT_EQ(silent.voices()[1].clip, "coin");
  EXPECT_FLOAT_EQ(silent.voices()[1].volume, 0.4f);  // the source's volume times the shot's
  EXPECT_FALSE(silent.voices()[1].loop);
  EXPECT_EQ(music.playCount(), 3);
  EXPECT_EQ(music.played(), (std::vector<std::string>{"level", "coin", "hit_enemy"}));
  EXPECT_TRUE(music.isPlaying());  // one-shots leave the source's own clip alone
}

// playCount goes on counting while the list of names is capped. With a limit of 4, for example, 17
// plays would leave step13 to step16.
TEST_F(AudioFixture, ASourceKeepsOnlyTheLatestClipsItPlayed) {
  AudioSource& steps = Source("step", 1, false);
  w.Begin();
  const int plays = static_cast<int>(AudioSource::kPlayedKept) * 3 + 5;
  for (int i = 0; i < plays; ++i) steps.PlayOneShot("step" + std::to_string(i));
  EXPECT_EQ(steps.playCount(), plays);
  ASSERT_EQ(steps.played().size(), AudioSource::kPlayedKept);
  EXPECT_EQ(steps.played().front(), "step" + std::to_string(plays - static_cast<int>(AudioSource::kPlayedKept)));
  EXPECT_EQ(steps.played().back(), "step" + std::to_string(plays - 1));
}

TEST_F(AudioFixture, StopAndDisableSilenceTheSourcesVoice) {
  AudioSource& a = Source("level", 1, true);
  AudioSource& b = Source("menu", 1, true);
  w.Begin();
  a.Play();
  b.Play();
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(silent.IsPlaying(0));
  // Switching the object off must silence the source just as Stop does, although nobody calls Stop
  // on it.
  b.gameObject().SetActive(false);
  EXPECT_FALSE(b.isPlaying());
  EXPECT_FALSE(silent.IsPlaying(1));
}

// The old voice is stopped before the new one starts, so one source never plays its own clip twice
// at once.
TEST_F(AudioFixture, PlayingAgainRestartsOnAFreshVoice) {
  AudioSource& a = Source("jump");
  w.Begin();
  a.Play();
  a.Play();
  ASSERT_EQ(silent.voices().size(), 2u);
  EXPECT_FALSE(silent.IsPlaying(0));
  EXPECT_TRUE(silent.IsPlaying(1));
  EXPECT_EQ(a.playCount(), 2);
}

TEST_F(AudioFixture, AVoiceThatEndsOnTheDeviceReadsAsNotPlaying) {
  AudioSource& a = Source("jump");
  w.Begin();
  a.Play();
  // Stops the voice behind the source's back. isPlaying has to ask the backend and not trust that
  // Play was called.
  silent.Stop(0);  // the clip ran out
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioFixture, TheListenerVolumeScalesEverySound) {
  AudioSource& a = Source("level", 0.5f, true);
  w.Begin();
  a.Play();
  struct Case { float set, reads; };
  // Values are clamped to 0 to 1 and NaN reads as 0. The list ends with 0.25 because the check
  // after the loop uses it: a source volume of 1 times 0.25.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{NAN, 0.0f}, Case{0.25f, 0.25f}}) {
    SCOPED_TRACE(c.set);
    AudioListener::SetVolume(w.engine, c.set);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(w.engine), c.reads);
    EXPECT_FLOAT_EQ(silent.EffectiveVolume(0), 0.5f * c.reads);
  }
  // A change of the source's own volume reaches the sound that plays.
  a.SetVolume(1);
  EXPECT_FLOAT_EQ(silent.EffectiveVolume(0), 0.25f);
}

// Music and effects are set apart: the effects volume reaches every sound, playing or one-shot,
// but the ones marked as music; a source marked later is heard at its own volume from then on.
TEST_F(AudioFixture, TheEffectsVolumeScalesEverySoundButMusic) {
  AudioSource& tune = Source("level", 0.8f, true);
  AudioSource& crackle = Source("crackle", 0.5f, true);
  ASSERT_TRUE(Registry::SetField(tune, "music", Value(true), nullptr));
  w.Begin();
  tune.Play();
  crackle.Play();
  AudioListener::SetEffectsVolume(*w.scene, 0.5f);
  // The shot's volume defaults to 1, so voice 2 is heard at 0.5 for the source times 0.5 for
  // effects, which is 0.25.
  crackle.PlayOneShot("hit");
  EXPECT_FLOAT_EQ(silent.EffectiveVolume(0), 0.8f);
  EXPECT_FLOAT_EQ(silent.EffectiveVolume(1), 0.25f);
  EXPECT_FLOAT_EQ(silent.EffectiveVolume(2), 0.25f);
  AudioListener::SetEffectsVolume(*w.scene, NAN);
  EXPECT_FLOAT_EQ(AudioListener::GetEffectsVolume(w.engine), 0);
  EXPECT_FLOAT_EQ(silent.EffectiveVolume(0), 0.8f);
  EXPECT_FLOAT_EQ(silent.EffectiveVolume(1), 0);
  // The effects volume is 0 at this point. Marking the source as music frees the voice that is
  // already playing from it, back to the source's own 0.5.
  crackle.SetMusic(true);
  EXPECT_FLOAT_EQ(silent.EffectiveVolume(1), 0.5f);
}

// Uses no fixture, so no SilentAudio is attached. The source then answers isPlaying from its own
// record.
TEST(AudioSourceWithoutDevice, StillKeepsItsRecord) {
  TestWorld w;
  auto& s = w.Object("Speaker").AddComponent<AudioSource>();
  s.SetClip("coin");
  w.Begin();
  s.Play();
  s.PlayOneShot("jump");
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.playCount(), 2);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, TheClipSetByNameOrByCodeIsWhatPlaysAndIsRecorded) {
  AudioSource& a = Source("");
  AudioSource& quiet = Source("coin");
  ASSERT_TRUE(Registry::SetField(a, "clip", Value(std::string("hit_enemy"))));
  w.Begin();
  EXPECT_EQ(a.clip(), "hit_enemy");
  EXPECT_EQ(*Registry::GetField(a, "clip")->get<std::string>(), "hit_enemy");
  // Choosing a clip is not playing it, so the record is still empty.
  EXPECT_TRUE(a.played().empty());
  a.Play();
  a.SetClip(std::string("chest_") + "open");  // a name no file gave
  a.Play();
  // Each entry holds the clip's name at the time it was played; the later SetClip does not change
  // the first one.
  EXPECT_EQ(a.played(), (std::vector<std::string>{"hit_enemy", "chest_open"}));
  ASSERT_EQ(silent.voices().size(), 2u);
  EXPECT_EQ(silent.voices()[1].clip, "chest_open");
  EXPECT_TRUE(quiet.played().empty());  // a source that never sounded records nothing
  EXPECT_EQ(quiet.playCount(), 0);
}

// A value out of range is accepted and clamped, not refused: SetField returns true for 1.5 and the
// volume reads 1.
TEST(AudioSourceVolume, IsClampedAndSettableByName) {
  TestWorld w;
  auto& s = w.Object("Speaker").AddComponent<AudioSource>();
  EXPECT_TRUE(Registry::SetField(s, "volume", Value(1.5f)));
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
  s.SetVolume(-0.2f);
  EXPECT_FLOAT_EQ(s.volume(), 0.0f);
}

}  // namespace
