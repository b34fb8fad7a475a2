/*
 * Checks that quest progress, kept as integers in the preference store, is drawn and counted
 * correctly. The first part stores a number and reads back the text and done mark that five board
 * components make of it. The rest works the other way: a collider sent into a trigger area, or
 * PlayerEnter raised directly, must add to the stored total. Beside the total, a counted item
 * leaves a mark of its own, which keeps it from counting again in this visit or a later one.
 * Components get their fields by name before the Begin or Frame call that sets them to work.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/QuestPrefabs.h"
#include "game/level/chests/Chest.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "game/quests/TaskPrefabs.h"
#include "game/quests/TaskSheet.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// One row of the board test: what is stored, what the maximum is, and the text and mark expected
// from them. The text is capped at the maximum, so 6 of 5 reads "5 / 5".
struct LineCase {
  const char* name;
  std::optional<int> progress;  // nullopt: no key yet
  int maximum;
  const char* shown;
  bool done;
};

// GoogleTest finds this by the namespace of LineCase, so the two must stay together; without it a
// failing row is printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class TaskLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(TaskLine, ShowsTheSavedProgressAgainstTheMaximumAndTheDoneMark) {
  const LineCase& c = GetParam();
  for (const char* type : {"TaskCampFire", "TaskChest", "TaskSheet", "TaskTools", "TaskStar"}) {
    // A new world for each type keeps the stored keys and objects of one type out of the next
    // one's result.
    TestWorld w;
    auto& text = w.Object("Count").AddComponent<Text>();
    GameObject& mark = w.Object("Done");
    auto& image = mark.AddComponent<Image>();
    // Switched off beforehand, so a done row passes only if the component turns the mark on.
    mark.SetActive(false);
    const ClassInfo* info = Registry::Get().Find(type);
    // ASSERT leaves the test here, as the next line goes through info.
    ASSERT_TRUE(info && info->create) << type;
    Component& line = w.Object(type).AttachComponent(info->create());
    SetField(line, "_nameTask", Value(std::string("TaskSheets")));
    SetField(line, "_text", Value(static_cast<Component*>(&text)));
    SetField(line, "_maxTaskElement", Value(c.maximum));
    SetField(line, "_completedSprite", Value(static_cast<Component*>(&image)));
    // With nullopt the key is left out altogether, which is a different case from a stored 0.
    if (c.progress) w.prefs().SetInt("TaskSheets", *c.progress);
    w.Begin();
    w.Frame();
    EXPECT_EQ(text.text(), c.shown) << type;
    EXPECT_EQ(mark.activeSelf(), c.done) << type;
  }
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskLine,
                         ::testing::Values(LineCase{"NoKeyYet", std::nullopt, 5, "0 / 5", false},
                                           LineCase{"OneShort", 4, 5, "4 / 5", false},
                                           LineCase{"AtTheMaximum", 5, 5, "5 / 5", true},
                                           LineCase{"PastTheMaximum", 6, 5, "5 / 5", true},
                                           LineCase{"NothingToDo", std::nullopt, 0, "0 / 0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sheet of the task on the ground: the quest item that vanishes and the counter beside it,
// on the same object in either order.
class Collectible : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    sheet = &w.Object("Sheet", nullptr, {4, 0, 0});
    area = &w.Object("Area", &sheet->transform());
    area->AddComponent<CircleCollider>().SetIsTrigger(true);
    trigger = &area->AddComponent<TriggerAction>();
    const bool counterFirst = GetParam();
    // This order is the only difference between the two runs of each test. Both components listen
    // to the same trigger, and the item hides the object the counter sits on.
    if (counterFirst) AddCounter();
    auto& item = sheet->AddComponent<QuestPrefabs>();
    SetField(item, "_trigger", Value(static_cast<Component*>(trigger)));
    if (!counterFirst) AddCounter();
    w.Begin();
    w.Frame();
  }
  // Stores the trigger pointer in the field, so SetUp must have created the trigger before calling
  // this.
  void AddCounter() {
    auto& counter = sheet->AddComponent<TaskPrefabs>();
    SetField(counter, "_trigger", Value(static_cast<Component*>(trigger)));
    SetField(counter, "_namePrefabs", Value(std::string("TaskSheets")));
  }
  // Stands at x = 30, well away from the sheet at x = 4, so contact comes from SendTriggerEnter
  // and not from overlapping shapes. Tag and Player component are set apart, as either one can
  // make a visitor count.
  Collider2D& Visitor(const char* tag, bool isPlayer) {
    GameObject& g = w.Object("Visitor", nullptr, {30, 0, 0});
    g.SetTag(tag);
    if (isPlayer) g.AddComponent<Player>();
    return g.AddComponent<BoxCollider>();
  }

  TestWorld w;
  GameObject* sheet = nullptr;
  GameObject* area = nullptr;
  TriggerAction* trigger = nullptr;
};

TEST_P(Collectible, CountsOnceWhenTakenWhicheverComponentHearsFirst) {
  // Starting from 2 tells adding one (3) from merely writing 1.
  w.prefs().SetInt("TaskSheets", 2);
  w.scene->SendTriggerEnter(*area, Visitor("Untagged", true));
  EXPECT_FALSE(sheet->activeSelf());
  EXPECT_EQ(w.prefs().GetInt("TaskSheets"), 3);
  trigger->PlayerEnter.Raise();  // gone with the sheet: counts no more
  EXPECT_EQ(w.prefs().GetInt("TaskSheets"), 3);
}

TEST_P(Collectible, APushedBoxTakesItTooAndAnythingElseDoesNot) {
  w.scene->SendTriggerEnter(*area, Visitor("Untagged", false));
  EXPECT_TRUE(sheet->activeSelf());
  // Asks for the key itself, as GetInt could not tell a refused visitor from a stored 0.
  EXPECT_FALSE(w.prefs().HasKey("TaskSheets"));
  w.scene->SendTriggerEnter(*area, Visitor("Box", false));
  EXPECT_EQ(w.prefs().GetInt("TaskSheets"), 1);
}

INSTANTIATE_TEST_SUITE_P(ComponentOrder, Collectible, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CounterFirst" : "ItemFirst"; });

// The task board beside the sheet counts up as it is taken, not at the next load.
TEST_P(Collectible, TheBoardCountsUpWhileTheLevelIsPlayed) {
  auto& text = w.Object("Count").AddComponent<Text>();
  GameObject& board = w.Object("Board");
  auto& line = board.AddComponent<TaskSheet>();
  SetField(line, "_nameTask", Value(std::string("TaskSheets")));
  SetField(line, "_text", Value(static_cast<Component*>(&text)));
  SetField(line, "_maxTaskElement", Value(3));
  board.SetActive(false);  // the board is a panel, opened and closed
  // Begin already ran in SetUp, so this is the first frame after the board was added, and the
  // board is inactive during it. The text must change all the same.
  w.Frame();
  w.scene->SendTriggerEnter(*area, Visitor("Untagged", true));
  EXPECT_EQ(text.text(), "1 / 3");
}

// Pause, Restart or a later visit: what was taken is remembered by its own name.
TEST_P(Collectible, ATakenSheetIsGoneOnTheNextVisitAndCountsNoMore) {
  TestWorld again;
  // The name has to match the first sheet's, because the item's own mark is stored under its
  // object name. There is no QuestPrefabs here, so the counter alone must hide the sheet.
  GameObject& sheetAgain = again.Object("Sheet");
  auto& triggerAgain = sheetAgain.AddComponent<TriggerAction>();
  auto& counter = sheetAgain.AddComponent<TaskPrefabs>();
  SetField(counter, "_trigger", Value(static_cast<Component*>(&triggerAgain)));
  SetField(counter, "_namePrefabs", Value(std::string("TaskSheets")));
  w.scene->SendTriggerEnter(*area, Visitor("Untagged", true));
  // Each world has its own store, so the total and the item's mark are carried over by hand,
  // before Begin lets the counter look for them.
  for (const auto& [key, value] : w.prefs().All()) again.prefs().SetInt(key, value);

  again.Begin();
  again.Frame();
  EXPECT_FALSE(sheetAgain.activeSelf());
  triggerAgain.PlayerEnter.Raise();
  EXPECT_EQ(again.prefs().GetInt("TaskSheets"), 1);
}

// An item that stays where it is (a task chest) counts once however often it is entered, and
// items of one task count apart: two of them make two.
TEST(TaskPrefabs, EachItemCountsOnceForGood) {
  TestWorld w;
  TriggerAction* triggers[2] = {};
  const char* names[2] = {"Well", "Barn"};
  for (int i = 0; i < 2; ++i) {
    GameObject& place = w.Object(names[i]);
    triggers[i] = &place.AddComponent<TriggerAction>();
    auto& counter = place.AddComponent<TaskPrefabs>();
    SetField(counter, "_trigger", Value(static_cast<Component*>(triggers[i])));
    SetField(counter, "_namePrefabs", Value(std::string("TaskTools")));
  }
  w.Begin();
  w.Frame();
  // Three entries make one count: the first leaves the mark, the other two find it.
  for (int i = 0; i < 3; ++i) triggers[0]->PlayerEnter.Raise();
  EXPECT_EQ(w.prefs().GetInt("TaskTools"), 1);
  triggers[1]->PlayerEnter.Raise();
  EXPECT_EQ(w.prefs().GetInt("TaskTools"), 2);
  // The mark's key is the task name, a space and the object name. It stays at 1 while the shared
  // total has reached 2.
  EXPECT_EQ(w.prefs().GetInt("TaskTools Well"), 1);
}

// A task chest opened on an earlier visit stands open and empty: no reward, no count.
TEST(TaskPrefabs, AChestOpenedBeforeStaysOpenAndGivesNothing) {
  TestWorld w;
  GameObject& chest = w.Object("RoofChest");
  chest.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& animator = chest.AddComponent<Animator>();
  auto& trigger = chest.AddComponent<TriggerAction>();
  auto& opener = chest.AddComponent<Chest>();
  SetField(opener, "_trigger", Value(static_cast<Component*>(&trigger)));
  SetField(opener, "__reward", Value(ValueList{Value(MakeTemplate("Reward"))}));
  auto& counter = chest.AddComponent<TaskPrefabs>();
  SetField(counter, "_trigger", Value(static_cast<Component*>(&trigger)));
  SetField(counter, "_namePrefabs", Value(std::string("TaskChest")));
  // Both keys an earlier visit would leave: the total and this chest's own mark.
  w.prefs().SetInts({{"TaskChest", 1}, {"TaskChest RoofChest", 1}});
  w.Begin();
  w.Frame();
  // Unlike the sheet, an object with a chest stays active, and its animator flag is set before any
  // trigger event.
  EXPECT_TRUE(chest.activeSelf());
  EXPECT_TRUE(animator.GetBool(Chest::Action));
  trigger.PlayerEnter.Raise();
  // Gives a delayed reward time to appear, so that finding none means something.
  w.Frames(90);
  EXPECT_TRUE(ObjectsNamed(*w.scene, "Reward").empty());
  EXPECT_EQ(w.prefs().GetInt("TaskChest"), 1);
}

}  // namespace
