// The blink family: each subclass follows the HitEvent of its own kind of source, flashes
// the sprite of its own object with "EnemyBlink" for 0.05 s and restores the material the
// sprite had before the first frame.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/BonusBlink.h"
#include "game/enemies/Box.h"
#include "game/enemies/EnemyBlink.h"
#include "game/enemies/ObgectBlink.h"
#include "game/enemies/TraningTarget.h"
#include "tests/game/enemies/WalkerKit.h"

using namespace ek;
using namespace ek::test;

namespace {

// A source of hits and a second sprite that blinks with it.
struct Blinker {
  SpriteRenderer* sprite = nullptr;
  std::function<void()> hit;
};

Blinker MakeBlinker(TestWorld& w, const std::string& kind) {
  GameObject& source = w.Object("Source");
  GameObject& shade = w.Object("Shade", &source.transform());
  Blinker b;
  b.sprite = &shade.AddComponent<SpriteRenderer>();
  b.sprite->SetMaterial("Leaves");
  if (kind == "EnemyBlink") {
    auto& enemy = source.AddComponent<Enemy>();
    SetField(enemy, "_maxHealth", 100);
    SetField(shade.AddComponent<EnemyBlink>(), "_enemy", Ref(enemy));
    b.hit = [&enemy] { enemy.TakeDamage(1); };
  } else if (kind == "BonusBlink") {
    auto& box = source.AddComponent<Box>();
    SetField(box, "_maxHealth", 100);
    SetField(shade.AddComponent<BonusBlink>(), "_box", Ref(box));
    b.hit = [&box] { box.TakeDamage(1); };
  } else {
    auto& target = source.AddComponent<TraningTarget>();
    SetField(shade.AddComponent<ObgectBlink>(), "_target", Ref(target));
    b.hit = [&target] { target.TakeDamage(); };
  }
  return b;
}

class Blink : public ::testing::TestWithParam<std::string> {};

// Two hits 0.033 s apart: the blink lasts until 0.05 s after the first, the second hit's own
// restore at 0.083 s changes nothing. Later changes of the material are not what comes back.
TEST_P(Blink, FlashesFromEachHitAndRestoresTheMaterialOfTheStart) {
  TestWorld w{FightLayers()};
  Blinker b = MakeBlinker(w, GetParam());
  w.Begin();
  w.Frame();
  b.sprite->SetMaterial("Autumn");
  b.hit();
  EXPECT_EQ(b.sprite->material(), "EnemyBlink");
  w.Frames(2);  // 0.033 s
  b.hit();
  EXPECT_EQ(b.sprite->material(), "EnemyBlink");
  w.Frames(2);  // 0.067 s: the first hit's restore has run, the second's is due at 0.083
  EXPECT_EQ(b.sprite->material(), "Leaves");
  w.RunSeconds(0.05);
  EXPECT_EQ(b.sprite->material(), "Leaves");
}

TEST_P(Blink, NoLongerFollowsOnceSwitchedOff) {
  TestWorld w{FightLayers()};
  Blinker b = MakeBlinker(w, GetParam());
  w.Begin();
  w.Frame();
  b.sprite->gameObject().SetActive(false);
  b.hit();
  EXPECT_EQ(b.sprite->material(), "Leaves");
}

INSTANTIATE_TEST_SUITE_P(Sources, Blink, ::testing::Values("EnemyBlink", "BonusBlink", "ObgectBlink"));

TEST(EnemyBlinkOfADeadEnemy, FlashesNoMore) {
  TestWorld w{FightLayers()};
  Blinker b = MakeBlinker(w, "EnemyBlink");
  w.Begin();
  w.Frame();
  auto* enemy = w.scene->FindByPath("Source")->GetComponent<Enemy>();
  enemy->TakeDamage(100);
  w.RunSeconds(0.1);
  b.hit();
  EXPECT_EQ(b.sprite->material(), "Leaves");
}

}  // namespace
