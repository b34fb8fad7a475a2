/*
 * Builds campfires in a bare world and checks what a strike leaves behind: the lit look, the
 * fire's own saved key and the shared count under TaskCampFire. The fixture wires each fire's
 * fields before Begin runs the start-up, and saved values are written before Begin too, because a
 * fire settles whether it is lit as it loads. The parameterised suite loads one fire with its key
 * absent, 1 and 0, then strikes it to see whether the count moves.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/services/PreferenceStore.h"
#include "game/level/chests/CampFire.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

class CampFireFixture : public ::testing::Test {
 protected:
  CampFire& AddCampFire(const std::string& name, const std::string& key) {
    GameObject& g = w.Object(name);
    animators[name] = &g.AddComponent<Animator>();
    GameObject& smoke = w.Object(name + "Smoke", &g.transform());
    smoke.SetActive(false);
    smokes[name] = &smoke;
    auto& fire = g.AddComponent<CampFire>();
    SetField(fire, "_smock", Value(&smoke));
    SetField(fire, "_numberCampFire", key);
    return fire;
  }
  void Begin() {
    w.Begin();
    w.Frame();
  }
  // Needs both signs at once, so a false result still passes if just one of them, the animator
  // flag or the smoke, is on.
  bool LooksLit(const std::string& name) { return animators[name]->GetBool("Fire") && smokes[name]->activeSelf(); }

  TestWorld w;
  std::map<std::string, Animator*> animators;
  std::map<std::string, GameObject*> smokes;
};

TEST_F(CampFireFixture, AStrikeLightsItOnceAndCountsItOnce) {
  CampFire& fire = AddCampFire("Fire1", "CampFireMill");
  Begin();
  EXPECT_FALSE(fire.IsLit());
  EXPECT_FALSE(LooksLit("Fire1"));
  EXPECT_FALSE(w.prefs().HasKey("TaskCampFire"));

  fire.ChangeAnimation();
  EXPECT_TRUE(fire.IsLit());
  EXPECT_FALSE(fire.enabled());  // disabled is lit
  EXPECT_TRUE(LooksLit("Fire1"));
  EXPECT_EQ(w.prefs().GetInt("CampFireMill"), 1);
  EXPECT_EQ(w.prefs().GetInt("TaskCampFire"), 1);  // absent before: the first lighting writes 1

  // Goes by name through the registry, on a component that is already disabled; the count must
  // stay at 1 all the same.
  Registry::Call(fire, "ChangeAnimation");  // struck again
  w.RunSeconds(1);
  EXPECT_EQ(w.prefs().GetInt("TaskCampFire"), 1);
}

TEST_F(CampFireFixture, EachCampfireAddsOneToTheSavedCount) {
  w.prefs().SetInt("TaskCampFire", 4);  // lit in earlier levels
  CampFire& a = AddCampFire("Fire1", "CampFireMill");
  CampFire& b = AddCampFire("Fire2", "CampFireBridge");
  Begin();
  a.ChangeAnimation();
  b.ChangeAnimation();
  // The repeated strike adds nothing: 4 saved, plus one for a and one for b, gives 6.
  a.ChangeAnimation();
  EXPECT_EQ(w.prefs().GetInt("TaskCampFire"), 6);
}

struct RememberedKey {
  const char* name;
  std::optional<int> saved;  // the campfire's key before the load; nullopt: absent
  bool startsLit;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in
  // failure messages instead of its raw bytes.
  friend void PrintTo(const RememberedKey& c, std::ostream* os) { *os << c.name; }
};

class CampFireAtLoad : public CampFireFixture, public ::testing::WithParamInterface<RememberedKey> {};

TEST_P(CampFireAtLoad, ThePresenceOfItsKeyWhateverTheValueDecides) {
  const RememberedKey& c = GetParam();
  if (c.saved) w.prefs().SetInt("CampFireMill", *c.saved);
  w.prefs().SetInt("TaskCampFire", 3);
  CampFire& fire = AddCampFire("Fire1", "CampFireMill");
  Begin();
  EXPECT_EQ(fire.IsLit(), c.startsLit);
  EXPECT_EQ(LooksLit("Fire1"), c.startsLit);
  EXPECT_EQ(w.prefs().GetInt("TaskCampFire"), 3);  // no count changes at start
  // A fire that loaded lit ignores the strike and leaves 3; one that loaded dark raises it to 4.
  fire.ChangeAnimation();
  EXPECT_EQ(w.prefs().GetInt("TaskCampFire"), c.startsLit ? 3 : 4);
}

INSTANTIATE_TEST_SUITE_P(Keys, CampFireAtLoad,
                         ::testing::Values(RememberedKey{"Absent", std::nullopt, false},
                                           RememberedKey{"One", 1, true}, RememberedKey{"Zero", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
