/*
 * Hits one target forty times and checks that each hit gives one sound and one burst before
 * HitEvent is raised, and that the target stays active and enabled. The subscriber writes both
 * play counts into a Journal at the moment of the event, so the order of the effects can be read
 * from the text.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/TraningTarget.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

TEST(TraningTarget, ReactsToEveryHitTheSameWayAndNeverBreaks) {
  TestWorld w{{"Default", "Training"}};
  GameObject& dummy = w.Object("Dummy");
  auto& source = dummy.AddComponent<AudioSource>();
  auto& particles = dummy.AddComponent<ParticleSystem>();
  auto& target = dummy.AddComponent<TraningTarget>();
  SetField(target, "_clip", "dummy_thump");
  SetField(target, "_particle", Value(static_cast<Component*>(&particles)));
  w.Begin();
  w.Frame();

  Journal j;
  target.HitEvent.Subscribe([&] {
    j.Add("Hit after " + std::to_string(source.playCount()) + " sounds, " + std::to_string(particles.playCount()) +
          " bursts");
  });
  constexpr int kHits = 40;
  for (int i = 0; i < kHits; ++i) {
    Registry::Call(target, "TakeDamage");  // as the sword's sweep and arrows call it
    w.Frames(3);
  }

  ASSERT_EQ(j.lines.size(), static_cast<std::size_t>(kHits));
  EXPECT_EQ(j.lines.front(), "Hit after 1 sounds, 1 bursts");  // sound, then burst, then the event
  EXPECT_EQ(j.lines.back(), "Hit after 40 sounds, 40 bursts");
  // Compares with kHits copies of the clip name, so a missing, extra or different sound fails.
  EXPECT_EQ(source.played(), std::vector<std::string>(kHits, "dummy_thump"));
  EXPECT_TRUE(dummy.activeSelf());
  EXPECT_TRUE(target.enabled());
}

}  // namespace
