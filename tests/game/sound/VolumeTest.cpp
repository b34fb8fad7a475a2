/*
 * Checks how a settings step from 0 to 10 becomes loudness, and how level music changes its clip.
 * Control builds a row of sections and a label around an effects or music control; a press moves
 * the step, saves it and redraws the row. The effects step then goes to the engine's effects
 * volume, while the music step reaches an AudioSource through a separate player component. The
 * last fixture swaps clips on a looping source and counts how often it was started.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/SilentAudio.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sound/ChangeGameSound.h"
#include "game/sound/EffectManager.h"
#include "game/sound/MusicManager.h"
#include "game/sound/MusicVolum.h"
#include "game/sound/MusicVolume.h"
#include "tests/game/flow/FlowKit.h"

using namespace ek;
using namespace ek::test;

namespace {

// A settings screen: one control of type T with `sections` sections and a step label.
template <class T>
struct Control {
  T* control = nullptr;
  std::vector<Image*> sections;
  Text* label = nullptr;
  // Not wired up here: a test that wants to count events subscribes and raises it itself.
  int raised = 0;

  // The key names both the row object and the setting the control saves under, so two controls in
  // one world need different keys.
  Control(TestWorld& w, const char* key, int sectionCount = 10) {
    GameObject& row = w.Object(key);
    for (int i = 0; i < sectionCount; ++i)
      sections.push_back(&w.Object("Section" + std::to_string(i), &row.transform()).AddComponent<Image>());
    label = &w.Object("Value", &row.transform()).AddComponent<Text>();
    // Fields are level data, set before the control is created, as the loader does.
    auto c = std::make_unique<T>();
    Set(*c, "_sections", Refs(sections));
    Set(*c, "_nameSaveKey", Value(std::string(key)));
    Set(*c, "_valueText", Ref(*label));
    // Taken before the move, which hands the component to the row and leaves c empty.
    control = c.get();
    row.AttachComponent(std::move(c));
  }

  // Counts the lit sections without looking at which ones they are.
  int Lit() const {
    int lit = 0;
    for (Image* s : sections) lit += s->gameObject().activeSelf() ? 1 : 0;
    return lit;
  }
};

TEST(VolumeControl, WithNothingSavedStartsAndSavesFiveAndIsHeardAtFive) {
  TestWorld w;
  // An unusual value, so a control that wrote to the listener would be noticed.
  w.engine.listenerVolume = 0.8f;
  Control<EffectManager> effects(w, "SoundValue");
  w.Begin();
  EXPECT_EQ(w.prefs().GetInt("SoundValue"), 5);
  EXPECT_EQ(effects.control->currentValue(), 5);
  EXPECT_EQ(effects.Lit(), 5);
  EXPECT_EQ(effects.label->text(), "5");
  EXPECT_FLOAT_EQ(AudioListener::GetEffectsVolume(w.engine), 0.5f);
  EXPECT_FLOAT_EQ(AudioListener::GetVolume(w.engine), 0.8f);
}

// The effects step sets the effects volume in tenths, at once and at every press; neither
// control touches the listener, which scales the music too.
TEST(VolumeControl, TheEffectsStepSetsTheEffectsVolumeInTenthsAndNeitherControlTheListener) {
  for (int step : {0, 1, 5, 10}) {
    TestWorld w;
    w.prefs().SetInt("SoundValue", step);
    // Runs opposite to the effects step, so mixing up the two keys shows at every step but 5.
    w.prefs().SetInt("MusicVolum", 10 - step);
    Control<EffectManager> effects(w, "SoundValue");
    Control<MusicManager> music(w, "MusicVolum");
    w.Begin();
    EXPECT_FLOAT_EQ(AudioListener::GetEffectsVolume(w.engine), step / 10.0f) << step;
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(w.engine), 1) << step;
    EXPECT_EQ(effects.Lit(), step);
    effects.control->DownVolum();
    // At step 0 the press is refused and the volume stays 0; from 10 it falls to 0.9.
    EXPECT_FLOAT_EQ(AudioListener::GetEffectsVolume(w.engine), std::max(step - 1, 0) / 10.0f) << step;
    music.control->UpVolum();
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(w.engine), 1) << step;
  }
}

// The settings screen as the menu has it: Effects at 0 silences the sounds, never the music.
TEST(VolumeControl, EffectsAtZeroLeaveTheMusicPlaying) {
  // Declared before the world so that it outlives it, as the engine is given a plain pointer.
  SilentAudio device;
  TestWorld w;
  w.engine.audio = &device;
  w.prefs().SetInt("EffectsVolume", 0);
  w.prefs().SetInt("MusicVolum", 7);
  Control<EffectManager> effects(w, "EffectsVolume");
  Control<MusicManager> music(w, "MusicVolum");
  GameObject& player = w.Object("MenuMusic");
  auto& tune = player.AddComponent<AudioSource>();
  tune.SetClip("menu");
  tune.SetLoop(true);
  Set(player.AddComponent<MusicVolum>(), "_musicManager", Ref(*music.control));
  auto& fire = w.Object("CampFire").AddComponent<AudioSource>();
  fire.SetClip("crackle");
  fire.SetLoop(true);
  w.Begin();
  w.Frame();
  // The order of the two Play calls fixes the voice numbers used below: 0 is the tune, 1 the
  // crackle.
  tune.Play();
  fire.Play();
  ASSERT_EQ(device.voices().size(), 2u);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(0), 0.7f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(1), 0);
  effects.control->UpVolum();  // the crackle that plays comes up at once; the tune stays
  EXPECT_FLOAT_EQ(device.EffectiveVolume(0), 0.7f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(1), 0.1f);
  w.engine.audio = nullptr;
}

TEST(VolumeControl, StepsMoveByOneWithinZeroToTenAndSaveEachAcceptedPress) {
  TestWorld w;
  w.prefs().SetInt("MusicVolum", 9);
  Control<MusicManager> music(w, "MusicVolum");
  w.Begin();
  // Subscribed after Begin, so only presses are counted and not the loading of the saved step.
  music.control->ChangeSoundValue.Subscribe([&] { ++music.raised; });

  music.control->UpVolum();
  EXPECT_EQ(w.prefs().GetInt("MusicVolum"), 10);
  EXPECT_EQ(music.Lit(), 10);
  EXPECT_EQ(music.label->text(), "10");
  music.control->UpVolum();  // at the top: nothing, not even the event
  EXPECT_EQ(music.control->currentValue(), 10);
  EXPECT_EQ(music.raised, 1);

  // Two presses more than needed from 10: ten are accepted and two refused at 0, so raised goes
  // from 1 to 11.
  for (int i = 0; i < 12; ++i) music.control->DownVolum();
  EXPECT_EQ(w.prefs().GetInt("MusicVolum"), 0);
  EXPECT_EQ(music.Lit(), 0);
  EXPECT_EQ(music.label->text(), "0");
  EXPECT_EQ(music.raised, 11);
}

// The row limits only what is drawn. With 4 sections step 8 lights all 4, and a press still moves
// the step to 9.
TEST(VolumeControl, AShortRowOfSectionsShowsAtMostItsLength) {
  TestWorld w;
  w.prefs().SetInt("SoundValue", 8);
  Control<EffectManager> effects(w, "SoundValue", 4);
  w.Begin();
  EXPECT_EQ(effects.Lit(), 4);
  effects.control->UpVolum();
  EXPECT_EQ(effects.control->currentValue(), 9);
}

TEST(MusicPlayers, OneFollowsTheControlLiveTheOtherReadsOnce) {
  TestWorld w;
  w.prefs().SetInt("MusicVolum", 5);
  Control<MusicManager> music(w, "MusicVolum");
  GameObject& live = w.Object("MenuMusic");
  auto& liveSource = live.AddComponent<AudioSource>();
  Set(live.AddComponent<MusicVolum>(), "_musicManager", Ref(*music.control));
  GameObject& once = w.Object("LevelMusic");
  auto& onceSource = once.AddComponent<AudioSource>();
  // Gets no reference to the control, so it takes the saved step once at the start and stays at
  // 0.5 while the live player goes to 0.6.
  once.AddComponent<MusicVolume>();
  w.Begin();
  w.Frame();
  EXPECT_FLOAT_EQ(liveSource.volume(), 0.5f);
  EXPECT_FLOAT_EQ(onceSource.volume(), 0.5f);
  music.control->UpVolum();
  EXPECT_FLOAT_EQ(liveSource.volume(), 0.6f);
  EXPECT_FLOAT_EQ(onceSource.volume(), 0.5f);
}

TEST(MusicPlayers, AlwaysReadTheMusicKeyWhateverTheControlSavesUnder) {
  TestWorld w;
  w.prefs().SetInt("MusicVolum", 0);
  // This control saves under another key, so its presses leave "MusicVolum" at 0, and the player
  // that reads that key stays silent although it is tied to the control.
  Control<MusicManager> music(w, "OtherKey");
  GameObject& live = w.Object("Music");
  auto& source = live.AddComponent<AudioSource>();
  Set(live.AddComponent<MusicVolum>(), "_musicManager", Ref(*music.control));
  w.Begin();
  w.Frame();
  music.control->UpVolum();
  EXPECT_FLOAT_EQ(source.volume(), 0);
}

class LevelMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& g = w.Object("Music");
    source = &g.AddComponent<AudioSource>();
    source->SetClip("level");
    source->SetLoop(true);
    music = &g.AddComponent<ChangeGameSound>();
    Set(*music, "_clip", ValueList{Value("win"), Value("defeat")});
    w.Begin();
    w.Frame();
    // This is the first start of the source, so playCount is already 1 when a test begins.
    source->Play();
  }
  TestWorld w;
  AudioSource* source = nullptr;
  ChangeGameSound* music = nullptr;
};

TEST_F(LevelMusic, SwitchesToTheNumberedClipPlayedOnce) {
  // Instance is static while each test builds a new component, so it has to point at the present
  // one.
  ASSERT_EQ(ChangeGameSound::Instance, music);
  music->ChangeSound(1);
  EXPECT_EQ(source->clip(), "defeat");
  EXPECT_FALSE(source->loop());
  EXPECT_TRUE(source->isPlaying());
  music->ChangeSound(0);
  EXPECT_EQ(source->clip(), "win");
  // The start in SetUp and the two changes make three.
  EXPECT_EQ(source->playCount(), 3);
}

TEST_F(LevelMusic, ANumberTheListLacksChangesNothing) {
  // The list has two clips, so 2 is the first number past its end and -1 the first below it. A
  // playCount still at 1 shows that the tune was not even restarted.
  for (int number : {2, -1, 1000}) {
    music->ChangeSound(number);
    EXPECT_EQ(source->clip(), "level") << number;
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
  }
}

}  // namespace
