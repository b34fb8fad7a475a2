#include <gtest/gtest.h>

#include <utility>

#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using ek::ParticleSystem;
using ek::test::TestWorld;

// A one-shot effect (an arrow's hit, a coin's sparkle) removes itself once the burst has faded,
// so a long level does not fill up with spent effects; a reusable emitter stays.
TEST(ParticleSystem, OneShotEffectRemovesItselfAfterItsBurstFades) {
  TestWorld w;
  auto& spent = w.Object("Spark").AddComponent<ParticleSystem>();
  spent.lifetime = 0.3f;
  spent.playOnAwake = true;
  spent.destroyWhenDone = true;
  auto& kept = w.Object("Smoke").AddComponent<ParticleSystem>();
  kept.lifetime = 0.3f;
  kept.playOnAwake = true;
  w.Begin();

  w.RunSeconds(0.1);
  EXPECT_NE(w.scene->FindByPath("Spark"), nullptr);
  EXPECT_FALSE(spent.particles().empty());

  w.RunSeconds(0.4);
  EXPECT_EQ(w.scene->FindByPath("Spark"), nullptr);
  ASSERT_NE(w.scene->FindByPath("Smoke"), nullptr);
  EXPECT_FALSE(kept.isPlaying());
  EXPECT_EQ(kept.playCount(), 1);
}

// Plays its target's burst in its Update, as an enemy struck in its own step does.
class Striker : public ek::Component {
  EK_COMPONENT(Striker)
 public:
  void Update() override {
    if (std::exchange(strike, false)) target->Play();
  }
  ParticleSystem* target = nullptr;
  bool strike = false;
};

// An idle emitter costs no step, yet a burst played at any moment moves exactly as it would
// have had the emitter been stepped all along: from the same pass when the pass has not
// reached it yet, from the next frame when it has.
class ParticleSystemIdle : public ::testing::TestWithParam<bool> {};

TEST_P(ParticleSystemIdle, ABurstPlayedDuringTheFrameMovesAsItAlwaysDid) {
  const bool strikerFirst = GetParam();
  TestWorld w;
  Striker* striker = strikerFirst ? &w.Object("Striker").AddComponent<Striker>() : nullptr;
  auto& sparks = w.Object("Sparks").AddComponent<ParticleSystem>();
  sparks.lifetime = 0.3f;
  if (!striker) striker = &w.Object("Striker").AddComponent<Striker>();
  striker->target = &sparks;
  w.Begin();
  w.RunSeconds(0.5);

  for (int play = 1; play <= 2; ++play) {
    striker->strike = true;
    w.Frame();
    ASSERT_FALSE(sparks.particles().empty());
    EXPECT_FLOAT_EQ(sparks.particles().front().age, strikerFirst ? TestWorld::kFrame : 0.0f) << "play " << play;
    w.RunSeconds(0.5);
    EXPECT_TRUE(sparks.particles().empty());
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_EQ(sparks.playCount(), play);
  }
}

INSTANTIATE_TEST_SUITE_P(StrikerBeforeOrAfter, ParticleSystemIdle, ::testing::Bool());

TEST(ParticleSystem, AStoppedLoopKeepsMovingWhatItEmittedUntilItFades) {
  TestWorld w;
  auto& smoke = w.Object("Smoke").AddComponent<ParticleSystem>();
  smoke.loop = true;
  smoke.lifetime = 1;
  smoke.playOnAwake = true;
  w.Begin();
  w.RunSeconds(0.2);
  smoke.Stop();
  const float age = smoke.particles().front().age;
  w.Frame();
  EXPECT_FLOAT_EQ(smoke.particles().front().age, age + TestWorld::kFrame);
  w.RunSeconds(1.2);
  EXPECT_TRUE(smoke.particles().empty());
}

}  // namespace
