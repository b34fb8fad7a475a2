#include <gtest/gtest.h>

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

}  // namespace
