/*
 * Checks that coins and goods change together when a shop item is bought or a weapon upgraded.
 * ShopScreen wires one component, created by its registered name, to a coin counter and its texts;
 * a test then stores price, count and coins, calls Begin and Frame, presses the button and
 * compares the store with the texts. Further tests tie the shop to a player's inventory and to the
 * moment the price is read. The last fixture buys in a forked process against a store file, kills
 * it, and reopens the file to compare what was spent with what was gained.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/shop/CoinsShop.h"
#include "tests/engine/data/TempData.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// Taking the base class by reference lets callers pass a Text or CoinsShop without the cast to
// Component* that a field value is built from.
Value Ref(Component& c) { return Value(&c); }

// The type must be registered with a create function, as info is used right after the check.
// EXPECT stands here because ASSERT compiles only in functions that return void.
Component& AddByName(GameObject& g, const std::string& type) {
  const ClassInfo* info = Registry::Get().Find(type);
  EXPECT_TRUE(info && info->create) << type;
  return g.AttachComponent(info->create());
}

// A shop screen: the coin total and one item or weapon, as the level data wires them.
struct ShopScreen {
  // Does only the wiring common to items and weapons. SellItem or UpgradeWeapon must follow before
  // Begin, or the component has no keys and no limit.
  ShopScreen(TestWorld& w, const std::string& type) {
    total = &w.Object("Total").AddComponent<Text>();
    coins = &w.Object("Coins").AddComponent<CoinsShop>();
    SetField(*coins, "_text", Value(ValueList{Ref(*total)}));
    price = &w.Object("Price").AddComponent<Text>();
    shown = &w.Object("Shown").AddComponent<Text>();
    maximum = &w.Object("Maximum");
    // Hidden first, so a visible label can only be the component's doing.
    maximum->SetActive(false);
    item = &AddByName(w.Object(type), type);
    SetField(*item, "_coins", Ref(*coins));
    SetField(*item, "_priceText", Ref(*price));
  }
  // The limit is on the stored count: with 2 stored and a maxCount of 5 the text reads "2 / 5".
  void SellItem(const std::string& countKey, const std::string& priceKey, int maxCount) {
    SetField(*item, "_nameInventory", Value(countKey));
    SetField(*item, "_priceInventory", Value(priceKey));
    SetField(*item, "_maxCount", Value(maxCount));
    SetField(*item, "_scoreText", Ref(*shown));
  }
  // Uses the same shown text as SellItem, but it holds the bare damage, such as "2". maxDamage
  // limits the damage itself and not the number of upgrades: from 2 with a limit of 4, two
  // upgrades are left.
  void UpgradeWeapon(const std::string& damageKey, const std::string& priceKey, int maxDamage) {
    SetField(*item, "_damageScoreWeaponName", Value(damageKey));
    SetField(*item, "_priceUpgrade", Value(priceKey));
    SetField(*item, "_maxUpgradeCount", Value(maxDamage));
    SetField(*item, "_currentDamage", Ref(*shown));
    SetField(*item, "_maximumText", Value(maximum));
  }
  // Asks the class data of the created component, so Press can pick "Upgrade" or "Buy" by name and
  // one test body can serve both kinds.
  bool IsUpgrade() const { return Registry::Get().Of(*item)->IsA("UpgradeWeapon"); }
  // The button of the item or weapon.
  void Press() { EXPECT_TRUE(Registry::Call(*item, IsUpgrade() ? "Upgrade" : "Buy")); }

  // Plain pointers to objects made through the world, valid only as long as it lives.
  Text* total = nullptr;
  CoinsShop* coins = nullptr;
  Text* price = nullptr;
  Text* shown = nullptr;
  GameObject* maximum = nullptr;
  Component* item = nullptr;
};

// The type serves as registry name, object name and test name. For weapons countKey is the key of
// the damage, and price is what the test stores under priceKey.
struct ItemCase {
  const char* type;
  const char* countKey;
  const char* priceKey;
  int price;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.type; }

class Purchase : public ::testing::TestWithParam<ItemCase> {};

TEST_P(Purchase, OneCoinShortIsRefusedAndTheExactPriceBuysLeavingZero) {
  const ItemCase& c = GetParam();
  TestWorld w;
  ShopScreen shop(w, c.type);
  shop.SellItem(c.countKey, c.priceKey, 5);
  w.prefs().SetInt(c.priceKey, c.price);
  w.prefs().SetInt(c.countKey, 2);
  // One coin under the price: 9 for an arrow that costs 10. The press must leave the store and
  // both texts as they were.
  w.prefs().SetInt("Coins", c.price - 1);
  w.Begin();
  w.Frame();
  EXPECT_EQ(shop.price->text(), std::to_string(c.price));
  EXPECT_EQ(shop.shown->text(), "2 / 5");

  shop.Press();
  EXPECT_EQ(w.prefs().GetInt("Coins"), c.price - 1);
  EXPECT_EQ(w.prefs().GetInt(c.countKey), 2);
  EXPECT_EQ(shop.shown->text(), "2 / 5");
  EXPECT_EQ(shop.total->text(), std::to_string(c.price - 1));

  // Written straight to the store between presses, so the purchase goes through only if the
  // balance is read at the press and not kept from the start.
  w.prefs().SetInt("Coins", c.price);
  shop.Press();
  EXPECT_EQ(w.prefs().GetInt("Coins"), 0);
  EXPECT_EQ(w.prefs().GetInt(c.countKey), 3);
  EXPECT_EQ(shop.shown->text(), "3 / 5");
  EXPECT_EQ(shop.total->text(), "0");
}

TEST_P(Purchase, AFullCountIsRefusedWhateverTheCoins) {
  const ItemCase& c = GetParam();
  TestWorld w;
  ShopScreen shop(w, c.type);
  shop.SellItem(c.countKey, c.priceKey, 5);
  w.prefs().SetInt(c.priceKey, c.price);
  w.prefs().SetInt(c.countKey, 5);
  // Far more than any price here, so only the full count can be the reason for the refusal.
  w.prefs().SetInt("Coins", 10000);
  w.Begin();
  w.Frame();
  shop.Press();
  EXPECT_EQ(w.prefs().GetInt("Coins"), 10000);
  EXPECT_EQ(w.prefs().GetInt(c.countKey), 5);
  EXPECT_EQ(shop.shown->text(), "5 / 5");
}

// The type names must match the registry letter for letter, "Elexir" included, or AddByName finds
// nothing.
INSTANTIATE_TEST_SUITE_P(EveryItem, Purchase,
                         ::testing::Values(ItemCase{"BuyArrow", "CountArrow", "PriceArrow", 10},
                                           ItemCase{"BuyRedElixir", "RedElixir", "PriceRedElixir", 40},
                                           ItemCase{"BuyGreenElixir", "GreenElixir", "PriceGreenElixir", 50},
                                           ItemCase{"BuyBlueElexir", "BlueElexir", "PriceBlueElexir", 30},
                                           ItemCase{"BuyYellowInventory", "YellowElexir", "PriceYellowElexir", 40}),
                         [](const auto& info) { return std::string(info.param.type); });

// The stall stands in the level: what is bought is carried at once, shown at once, and the
// next shot or pickup counts on from it.
TEST(PurchaseDelivery, WhatIsBoughtIsCarriedAtOnceAndNeverWrittenOver) {
  // Pointers to members let one loop run different inventory actions: shownBy is the event that
  // reports the count, use the action called after buying.
  struct Case {
    const char* type;
    const char* countKey;
    Event<int> PlayerInventory::*shownBy;
    void (PlayerInventory::*use)();
    int storedAfterUse;
  };
  // Each row starts with 3 and buys 2, which makes 5. A use then leaves 4, while TakeArrow adds
  // three and leaves 8.
  const Case cases[] = {
      {"BuyArrow", PlayerInventory::CountArrow, &PlayerInventory::ChangeArrowValue, &PlayerInventory::UseArrow, 4},
      {"BuyArrow", PlayerInventory::CountArrow, &PlayerInventory::ChangeArrowValue, &PlayerInventory::TakeArrow, 8},
      {"BuyRedElixir", PlayerInventory::RedElixir, &PlayerInventory::ChangeRedElixir, &PlayerInventory::UseRedElixir, 4},
      {"BuyGreenElixir", PlayerInventory::GreenElixir, &PlayerInventory::ChangeGreenElixir,
       &PlayerInventory::UseGreeenElixir, 4},
  };
  for (const Case& c : cases) {
    TestWorld w{GameLayers()};
    PlayerRig rig{w};
    ShopScreen shop(w, c.type);
    shop.SellItem(c.countKey, "Price", 10);
    w.prefs().SetInt("Price", 1);
    w.prefs().SetInt("Coins", 10);
    w.prefs().SetInt(c.countKey, 3);
    w.Begin();
    w.Frame();
    // The -1 keeps back() valid when no event arrives, so a missing event shows as a wrong number.
    std::vector<int> shown{-1};
    (rig.inventory->*c.shownBy).Subscribe([&](int n) { shown.push_back(n); });

    shop.Press();
    shop.Press();
    EXPECT_EQ(shown.back(), 5) << c.type << ": the count on the screen";
    (rig.inventory->*c.use)();
    // An inventory still working from its own old count of 3 would store 2 after a use and wipe
    // out the two just bought.
    EXPECT_EQ(w.prefs().GetInt(c.countKey), c.storedAfterUse) << c.type;
    EXPECT_EQ(shown.back(), c.storedAfterUse) << c.type;
  }
}

TEST(PurchasePrice, IsReadOnceWhenTheItemIsCreated) {
  TestWorld w;
  ShopScreen shop(w, "BuyRedElixir");
  shop.SellItem("RedElixir", "PriceRedElixir", 5);
  w.prefs().SetInt("PriceRedElixir", 40);
  w.prefs().SetInt("Coins", 100);
  w.Begin();
  w.Frame();
  // Comes after the item has read its price: 100 - 40 leaves 60, where reading the new price would
  // leave 10.
  w.prefs().SetInt("PriceRedElixir", 90);
  shop.Press();
  EXPECT_EQ(w.prefs().GetInt("Coins"), 60);
}

class Upgrade : public ::testing::TestWithParam<ItemCase> {};

TEST_P(Upgrade, OneCoinShortIsRefusedAndTheLastUpgradeShowsTheMaximumLabel) {
  const ItemCase& c = GetParam();
  TestWorld w;
  ShopScreen shop(w, c.type);
  shop.UpgradeWeapon(c.countKey, c.priceKey, 4);
  w.prefs().SetInt(c.priceKey, c.price);
  w.prefs().SetInt(c.countKey, 2);
  w.prefs().SetInt("Coins", c.price - 1);
  w.Begin();
  w.Frame();
  EXPECT_EQ(shop.price->text(), std::to_string(c.price));
  EXPECT_EQ(shop.shown->text(), "2");

  shop.Press();
  EXPECT_EQ(w.prefs().GetInt("Coins"), c.price - 1);
  EXPECT_EQ(w.prefs().GetInt(c.countKey), 2);

  w.prefs().SetInt("Coins", 2 * c.price);  // exactly two upgrades, at an unchanged price
  shop.Press();
  EXPECT_EQ(shop.shown->text(), "3");
  // Damage is now 3, one below the limit of 4, so the label must wait for the next press.
  EXPECT_FALSE(shop.maximum->activeSelf());
  shop.Press();
  EXPECT_EQ(w.prefs().GetInt("Coins"), 0);
  EXPECT_EQ(w.prefs().GetInt(c.countKey), 4);
  EXPECT_EQ(shop.shown->text(), "4");
  EXPECT_EQ(shop.total->text(), "0");
  EXPECT_TRUE(shop.maximum->activeSelf());

  // Coins are filled up again so that the limit, not an empty purse, refuses this press.
  w.prefs().SetInt("Coins", 10000);
  shop.Press();
  EXPECT_EQ(w.prefs().GetInt(c.countKey), 4);
  EXPECT_EQ(w.prefs().GetInt("Coins"), 10000);
}

TEST_P(Upgrade, ADamageAlreadyPastTheLimitShowsTheLabelAtOnceAndRefuses) {
  const ItemCase& c = GetParam();
  TestWorld w;
  ShopScreen shop(w, c.type);
  shop.UpgradeWeapon(c.countKey, c.priceKey, 4);
  w.prefs().SetInt(c.priceKey, c.price);
  // Already over the limit of 4, so a test for equality would miss it. The label must show without
  // a press, and the stored 6 is not cut down to 4.
  w.prefs().SetInt(c.countKey, 6);
  w.prefs().SetInt("Coins", 10000);
  w.Begin();
  w.Frame();
  EXPECT_TRUE(shop.maximum->activeSelf());
  shop.Press();
  EXPECT_EQ(w.prefs().GetInt(c.countKey), 6);
  EXPECT_EQ(w.prefs().GetInt("Coins"), 10000);
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, Upgrade,
                         ::testing::Values(ItemCase{"UpgradeSword", "SwordDamage", "SwordPriceUpgrade", 100},
                                           ItemCase{"UpgradeSpear", "SpearDamage", "SpearPriceUpgrade", 450},
                                           ItemCase{"UpgradeBow", "ArrowDamage", "BowPriceUpgrade", 200}),
                         [](const auto& info) { return std::string(info.param.type); });

// A purchase killed at any moment keeps coins and goods in step: after the restart the coins
// spent are exactly the price of what was gained. The child buys without end and is killed
// at a different moment each round; a purchase written in two steps fails this within a few
// rounds, as a kill lands between the two.
class KilledPurchase : public ::testing::TestWithParam<ItemCase> {
 protected:
  // Serves as the limit too, and neither the limit nor the coins get in the way soon: at 40 coins
  // each the money lasts for 25000 purchases.
  static constexpr int kStartCoins = 1000000;
  static constexpr int kStartCount = 1;

  // Runs in the child and never returns: it exits on a failed write or buys until it is killed.
  // The store is opened here, after the fork, so the child works on a handle of its own.
  void BuyUntilKilled(const ItemCase& c, const std::string& path, int readyFd) {
    TestWorld w;
    w.engine.SetPrefs(PreferenceStore::Open(path));
    ShopScreen shop(w, c.type);
    if (shop.IsUpgrade()) shop.UpgradeWeapon(c.countKey, c.priceKey, kStartCoins);
    else shop.SellItem(c.countKey, c.priceKey, kStartCoins);
    w.Begin();
    w.Frame();
    // The first purchase comes before the ready byte, so the parent can count on at least one gain
    // however early the kill lands.
    shop.Press();
    // _exit skips the exit handlers and the buffered output copied from the parent, which would
    // otherwise run or print twice.
    if (write(readyFd, "k", 1) != 1) _exit(1);
    for (;;) shop.Press();
  }
};

TEST_P(KilledPurchase, LosesNothingAndGainsNothing) {
  const ItemCase& c = GetParam();
  TempData dir;
  const std::string path = dir.Path("prefs.db");
  for (int round = 0; round < 8; ++round) {
    // Each round starts from an empty file; in the first there is none yet, which remove accepts.
    std::filesystem::remove(path);
    {
      // The inner scope lets go of this store before the fork, so no open handle is passed on to
      // the child.
      auto store = PreferenceStore::Open(path);
      ASSERT_NE(store, nullptr);
      store->SetInt("Coins", kStartCoins);
      store->SetInt(c.priceKey, c.price);
      store->SetInt(c.countKey, kStartCount);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      BuyUntilKilled(c, path, ready[1]);
    }
    // The parent must close its copy of the write end. While that is open, read would wait forever
    // on a child that died without writing.
    close(ready[1]);
    char signal = 0;
    // One byte means the child has bought something; 0 means the pipe closed because the child
    // ended first.
    const bool buying = read(ready[0], &signal, 1) == 1;
    close(ready[0]);
    // Moves the kill along from 1 ms in round 0 to 12.9 ms in round 7, so that it falls at
    // different points of a purchase.
    usleep(static_cast<useconds_t>(1000 + 1700 * round));
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before the file is opened again, and leaves no zombie
    // behind.
    waitpid(pid, &status, 0);
    // Checked only after the kill and the wait, as a failed ASSERT returns and would leave the
    // child running.
    ASSERT_TRUE(buying) << "the child could not open the store or buy";

    auto store = PreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    const int gained = store->GetInt(c.countKey) - kStartCount;
    const int spent = kStartCoins - store->GetInt("Coins");
    EXPECT_GE(gained, 1) << "round " << round;
    // With 25 elixirs gained at 40 coins, exactly 1000 must be missing. More means coins were
    // lost, less means goods came free.
    EXPECT_EQ(spent, gained * c.price) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(ShopAndForge, KilledPurchase,
                         ::testing::Values(ItemCase{"BuyRedElixir", "RedElixir", "PriceRedElixir", 40},
                                           ItemCase{"UpgradeSword", "SwordDamage", "SwordPriceUpgrade", 100}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
