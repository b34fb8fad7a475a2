#include "engine/physics/ShapeOverlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

using namespace ek;

namespace {

bool Box2DSays(const b2PolygonShape& box, const b2Transform& atBox, const b2CircleShape& circle, const b2Transform& atCircle) {
  return b2TestOverlap(&box, 0, &circle, 0, atBox, atCircle);
}

b2CircleShape Circle(float radius, b2Vec2 offset = {0, 0}) {
  b2CircleShape c;
  c.m_radius = radius;
  c.m_p = offset;
  return c;
}

// The plain cases, a goblin's box against a coin: what is plainly decided is, and a coin just
// at the edge (its distance to the box's skin about zero) is left to Box2D.
TEST(ShapeOverlap, DecidesThePlainCasesAndLeavesTheEdgeToBox2D) {
  b2PolygonShape box;
  box.SetAsBox(0.35f, 0.55f, {0, 0.05f}, 0);
  const float edge = 0.35f + box.m_radius + 0.3f;  // the centre's distance from the body, touching
  struct Case {
    const char* what;
    b2Vec2 boxAt, coinAt;
    QuickOverlap expected;
  };
  const Case cases[] = {
      {"centre inside the box", {0, 0}, {0.1f, 0.2f}, QuickOverlap::kOverlapping},
      {"crossing a side", {0, 0}, {0.5f, 0}, QuickOverlap::kOverlapping},
      {"far apart", {0, 0}, {3, 0}, QuickOverlap::kApart},
      {"off a corner, clear of it", {0, 0}, {0.75f, 0.95f}, QuickOverlap::kApart},
      {"touching a side", {0, 0}, {edge, 0}, QuickOverlap::kNearTheEdge},
      {"far down the level, inside", {19990, 0.8f}, {19990.2f, 0.9f}, QuickOverlap::kOverlapping},
      {"far down the level, apart", {19990, 0.8f}, {19992, 0.8f}, QuickOverlap::kApart},
      {"far down the level, touching", {19990, 0.8f}, {19990 + edge, 0.8f}, QuickOverlap::kNearTheEdge},
  };
  const b2CircleShape coin = Circle(0.3f);
  for (const Case& c : cases) {
    const b2Transform atBox(c.boxAt, b2Rot(0)), atCoin(c.coinAt, b2Rot(0));
    EXPECT_EQ(PolygonAndCircle(box, atBox, coin, atCoin), c.expected) << c.what;
    if (c.expected != QuickOverlap::kNearTheEdge) {
      EXPECT_EQ(Box2DSays(box, atBox, coin, atCoin), c.expected == QuickOverlap::kOverlapping) << c.what;
    }
  }
}

// Turned boxes and offset circles in every direction, most of them within a few hundredths of
// touching, near the origin and far down a long level: every quick answer is Box2D's.
TEST(ShapeOverlap, EveryQuickAnswerIsBox2DsOwn) {
  std::uint32_t seed = 99;
  const auto unit = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const float origins[] = {0, 37, 1000, 20000, -30000};
  int decided = 0, total = 0;
  for (float origin : origins) {
    for (int i = 0; i < 40000; ++i, ++total) {
      b2PolygonShape box;
      const b2Vec2 half{0.05f + 2 * unit(), 0.05f + 2 * unit()};
      box.SetAsBox(half.x, half.y, {unit() - 0.5f, unit() - 0.5f}, 6.3f * unit());
      const b2CircleShape circle = Circle(0.02f + unit(), {unit() - 0.5f, unit() - 0.5f});
      const b2Transform atBox({origin + 10 * unit(), 10 * unit()}, b2Rot(6.3f * unit()));
      // Aimed at the box from a random side, at about the distance where they would touch.
      const float angle = 6.3f * unit();
      const float reach = std::hypot(half.x, half.y) * unit() + circle.m_radius + box.m_radius;
      const float distance = i % 4 == 0 ? 4 * unit() : reach + 0.02f * (unit() - 0.5f);
      const b2Vec2 aim = b2Mul(atBox, box.m_centroid) + distance * b2Vec2(std::cos(angle), std::sin(angle));
      const b2Transform atCircle(aim - circle.m_p, b2Rot(0));
      const QuickOverlap quick = PolygonAndCircle(box, atBox, circle, atCircle);
      if (quick == QuickOverlap::kNearTheEdge) continue;
      ++decided;
      ASSERT_EQ(quick == QuickOverlap::kOverlapping, Box2DSays(box, atBox, circle, atCircle))
          << "case " << i << " at " << origin;
    }
  }
  EXPECT_GT(decided, total / 2);  // most answers are quick ones, else the quick path is not taken
}

}  // namespace
