/*
 * Follows coins from the pick-up to the total shown in the shop. The level's wallet, reached
 * through CoinsDisplay::Instance, counts coins one at a time and shows that count on the HUD,
 * while Save adds what is not yet saved to the "Coins" preference. CoinsShop reads only the
 * preference. The tests fill the preferences before Begin, so that everything starts with them in
 * place.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/shop/CoinsDisplay.h"
#include "game/shop/CoinsShop.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A level's wallet with two HUD counters.
class WalletFixture : public ::testing::Test {
 protected:
  // Begin is left to the tests, which first store the total they need.
  void SetUp() override {
    GameObject& hud = w.Object("HUD");
    for (const char* name : {"CoinsText", "PauseCoinsText"}) {
      texts.push_back(&w.Object(name, &hud.transform()).AddComponent<Text>());
      // Stands for the text in the level data; it stays on screen until the first coin is taken.
      texts.back()->SetText("0");
    }
    wallet = &hud.AddComponent<CoinsDisplay>();
    SetField(*wallet, "_coinsText", Value(ValueList{Value(static_cast<Component*>(texts[0])),
                                                    Value(static_cast<Component*>(texts[1]))}));
  }
  // Calls the wallet directly, without coins or contacts; each call adds one coin.
  void Take(int coins) {
    for (int i = 0; i < coins; ++i) wallet->TakeCoins();
  }

  TestWorld w{GameLayers()};
  std::vector<Text*> texts;
  CoinsDisplay* wallet = nullptr;
};

struct SaveCase {
  const char* name;
  std::optional<int> savedBefore;  // nullopt: no "Coins" key yet
  std::vector<int> steps;          // > 0 takes that many coins, 0 saves
  int savedAfter;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

// WalletFixture is already a GoogleTest Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class CoinSaves : public WalletFixture, public ::testing::WithParamInterface<SaveCase> {};

// The saved total grows exactly by the coins taken, however often the level saves.
TEST_P(CoinSaves, TheTotalGrowsByTheCoinsTakenAndNeverCountsThemTwice) {
  const SaveCase& c = GetParam();
  if (c.savedBefore) w.prefs().SetInt("Coins", *c.savedBefore);
  w.Begin();
  w.Frame();
  for (int step : c.steps) step > 0 ? Take(step) : wallet->Save();
  // Checked apart from the value, because GetInt would also give 0 for a missing key: saving with
  // no coins taken must still create it.
  EXPECT_TRUE(w.prefs().HasKey("Coins"));
  EXPECT_EQ(w.prefs().GetInt("Coins"), c.savedAfter);
}

// In the case 10, {2, 0, 3, 0} the first save gives 12 and the second adds only the 3 new coins,
// giving 15. Adding the level's whole count of 5 again would give 17.
INSTANTIATE_TEST_SUITE_P(
    Wallet, CoinSaves,
    ::testing::Values(SaveCase{"NothingTakenCreatesTheKeyAtZero", std::nullopt, {0}, 0},
                      SaveCase{"FirstSaveCreatesTheKey", std::nullopt, {3, 0}, 3},
                      SaveCase{"OneSaveAddsTheLevelsCoins", 10, {3, 0}, 13},
                      SaveCase{"TwoSavesInARowAddThemOnce", 10, {3, 0, 0}, 13},
                      SaveCase{"CoinsAfterASaveReachTheTotalWithTheNextSave", 10, {2, 0, 3, 0}, 15},
                      SaveCase{"CoinsAfterTheLastSaveAreNotSaved", 10, {2, 0, 3}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletFixture, EveryHudCounterShowsTheLevelsCountAndSavingLeavesThem) {
  // A saved total far from the 12 coins taken, so a counter showing the total or the sum would be
  // noticed.
  w.prefs().SetInt("Coins", 500);
  w.Begin();
  w.Frame();
  EXPECT_EQ(CoinsDisplay::Instance, wallet);
  EXPECT_EQ(texts[0]->text(), "0");  // what the level data gives, until the first coin
  Take(12);
  wallet->Save();
  for (Text* t : texts) EXPECT_EQ(t->text(), "12");  // the level's coins, never the saved total
}

// The total goes from 40 to 41 at the finish and must stay there after the death; counting the
// coin twice would give 42.
TEST_F(WalletFixture, ACoinTouchingThePlayerIsCountedAndTheFinishThenDeathSaveItOnce) {
  PlayerRig rig(w);
  GameObject& coin = w.Object("Coin", nullptr, {30, 0, 0});
  coin.SetTag("Coins");
  auto& coinCollider = coin.AddComponent<CircleCollider>();
  coinCollider.SetIsTrigger(true);
  w.prefs().SetInt("Coins", 40);
  w.Begin();
  w.Frame();
  // The player's object receives the contact and the coin is the visitor, the reverse of the quest
  // areas, where the area receives it.
  w.scene->SendTriggerEnter(*rig.object, coinCollider);
  EXPECT_EQ(wallet->coinsCount(), 1);
  EXPECT_EQ(texts[0]->text(), "1");

  wallet->Save();  // the finish zone
  rig.player->TakeDamage(1000);  // and then a death in the same level
  w.Frame();
  EXPECT_EQ(w.prefs().GetInt("Coins"), 41);
}

TEST(CoinsShop, EveryTextShowsTheSavedTotalReadAnew) {
  TestWorld w;
  auto& first = w.Object("Total").AddComponent<Text>();
  auto& second = w.Object("TotalToo").AddComponent<Text>();
  auto& shop = w.Object("Shop").AddComponent<CoinsShop>();
  SetField(shop, "_text", Value(ValueList{Value(static_cast<Component*>(&first)), Value(static_cast<Component*>(&second))}));
  w.prefs().SetInt("Coins", 230);
  w.Begin();
  w.Frame();
  EXPECT_EQ(first.text(), "230");
  EXPECT_EQ(second.text(), "230");
  w.prefs().SetInt("Coins", 30);
  // The store changed after the start, so the texts need this call to read it again.
  shop.ShowValue();
  EXPECT_EQ(second.text(), "30");
}

TEST(CoinsShop, AnEmptyStoreShowsZero) {
  TestWorld w;
  auto& total = w.Object("Total").AddComponent<Text>();
  auto& shop = w.Object("Shop").AddComponent<CoinsShop>();
  SetField(shop, "_text", Value(ValueList{Value(static_cast<Component*>(&total))}));
  w.Begin();
  w.Frame();
  EXPECT_EQ(total.text(), "0");
}

}  // namespace

namespace {

// A level left behind takes its wallet with it: the next one's coins never reach a dead counter.
TEST(CoinsDisplay, ADestroyedWalletIsNoLongerTheScenesAndCoinsWithoutOneAreIgnored) {
  TestWorld w{GameLayers()};
  PlayerRig rig(w);
  GameObject& hud = w.Object("HUD");
  auto& wallet = hud.AddComponent<CoinsDisplay>();
  GameObject& coin = w.Object("Coin", nullptr, {30, 0, 0});
  coin.SetTag("Coins");
  auto& collider = coin.AddComponent<CircleCollider>();
  collider.SetIsTrigger(true);
  w.Begin();
  w.Frame();
  // Makes sure the wallet was registered, so that the null found later comes from its destruction.
  ASSERT_EQ(CoinsDisplay::Instance, &wallet);
  wallet.Destroy(&hud);
  // The frame lets the destruction take effect before Instance is read.
  w.Frame();
  EXPECT_EQ(CoinsDisplay::Instance, nullptr);
  w.scene->SendTriggerEnter(*rig.object, collider);
  rig.player->TakeDamage(1000);
  w.Frame();
  // Neither the coin nor the death may create the key when there is no wallet, and both must pass
  // without one.
  EXPECT_FALSE(w.prefs().HasKey("Coins"));
}

}  // namespace
