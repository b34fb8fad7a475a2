// The binding components put the text of the right identifier on every widget field, in the
// current language, and the menu's language control switches, refreshes and keeps it.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/localization/TaskTranslate.h"
#include "game/localization/TextId.h"
#include "game/localization/TranslateManager.h"
#include "tests/engine/data/TempData.h"
#include "tests/support/TestWorld.h"

namespace ek::test {
namespace {

// Tables whose every text names its identifier and language, so a wrong pairing shows.
void WriteMarkedTables(const TempData& data) {
  // Writes one table per language, each text built from the language code and the identifier, so
  // BackID reads "uk:BackID" in the Ukrainian table. An expected string in a test therefore checks
  // both the language and the pairing at once.
  for (const auto& language : Localization::Languages()) {
    std::string json = "{";
    // The opening brace alone has length 1, so the first entry gets no comma before it and each
    // later one does; the closing brace is added as the table is written.
    for (const auto& entry : AllTextIds())
      json += std::string(json.size() > 1 ? "," : "") + "\"" + entry.name + "\": \"" + language.code + ":" + entry.name + "\"";
    data.Write(Localization::TablePath(language.language), json + "}");
  }
}

// One widget field of a component and the identifier whose text must appear there. Rows that leave
// out the third value get a single widget.
struct Binding {
  const char* field;
  const char* identifier;
  bool array = false;  // an array field: every widget of it gets the text
};

struct ComponentCase {
  const char* component;
  std::vector<Binding> bindings;
};

// The expected pairings, written by hand and shared by the tests below, built on the first call
// and returned by reference. A widget field added to a listed component needs a row here, or the
// coverage test fails; an identifier listed under two fields fails the test of the shown texts.
const std::vector<ComponentCase>& BindingTable() {
  static const std::vector<ComponentCase> table = {
      {"TranslateManager", {{"_start", "StartID"}, {"_settings", "SettingsID"}, {"_developers", "DeveloperID"},
                            {"_proggramer", "ProgramistID"}, {"_illustrator", "IllustratorID"}, {"_level", "LevelID"}}},
      {"TaskTranslate", {{"_task", "TaskID"}, {"_campFire", "TaskCampFireID"}, {"_sheet", "TaskFindSheetID"},
                         {"_chest", "TaskOpenChestID"}, {"_tools", "TaskToolsID"}}},
      {"LoadingText", {{"_loadingText", "LoadingID"}}},
      {"GameUiTranslate", {{"_pause", "PauseID"}, {"_youWin", "WinID"}, {"_defeat", "DefeatID"},
                           {"_inventory", "InventoryID"}}},
      {"ShopUiTranslate", {{"_elexir", "ElexirID"}, {"_weapons", "WeaponID"}, {"_redElexir", "RedElexirID"},
                           {"_greenElexir", "GreenElexirID"}, {"_upgrade", "UpgradeID", true},
                           {"_buy", "BuyID", true}, {"_maximum", "MaxsimumID", true}}},
      {"ContinueButtonTranslate", {{"_continue", "ContinueID"}}},
      {"PlayerTranslate", {{"_playerName", "PlayerID"}}},
      {"KnightNameTranslate", {{"_playerName", "KnightID"}}},
      {"ForgeNameTranslate", {{"_playerName", "ForgeID"}}},
      {"SellerNameTranslate", {{"_playerName", "SellerID"}}},
      {"PeasantName", {{"_peasant", "PeasantID"}}},
      {"PlayerDialog", {{"_msg1", "PlayerDialog1ID"}, {"_msg2", "PlayerDialog3ID"}}},
      {"StartDialog", {{"_msg1", "StartDialog1ID"}, {"_msg2", "StartDialog2ID"}, {"_msg3", "StartDialog3ID"},
                       {"_msg4", "StartDialog4ID"}}},
      {"KnightFirstDialog", {{"_msg1", "KnightDialog1_1ID"}, {"_msg2", "KnightDialog1_2ID"},
                             {"_msg3", "KnightDialog1_3ID"}, {"_msg4", "KnightDialog1_4ID"},
                             {"_msg5", "KnightDialog1_5ID"}}},
      {"ForgeFirstDialog", {{"_msg1", "Forge1_1ID"}, {"_msg2", "Forge1_2ID"}}},
      {"SellerDialog", {{"_msg1", "Seller2_1ID"}, {"_msg2", "Seller2_2ID"}, {"_msg3", "Seller2_3ID"}}},
      {"SellerDialog2", {{"_msg1", "Seller1_1ID"}, {"_msg2", "Seller1_2ID"}, {"_msg3", "Seller1_3ID"},
                         {"_msg4", "Seller1_4ID"}, {"_msg5", "Seller1_5ID"}}},
      {"BlueNpcDialog", {{"_msg1", "GreenNpc1_1ID"}, {"_msg2", "GreenNpc1_2ID"}, {"_msg3", "GreenNpc1_3ID"},
                         {"_msg4", "GreenNpc1_4ID"}, {"_msg5", "GreenNpc1_5ID"}, {"_msg2_1", "GreenNpc2_1ID"},
                         {"_msg2_2", "GreenNpc2_2ID"}}},
      {"BossDialog", {{"_name", "BossNameID"}, {"_msg1", "Boss1ID"}, {"_msg2", "Boss2ID"}, {"_msg3", "Boss3ID"},
                      {"_msg4", "Boss4ID"}, {"_msg5", "Boss5ID"}, {"_msg6", "Boss6ID"}, {"_msg7", "Boss7ID"}}},
  };
  return table;
}

// A world whose tables are the marked ones and whose saved language is Russian. Components are
// made by their registered names and wired through their registered fields, so the tests also
// depend on the names the registry knows. Objects, fields and then Begin is the order the tests
// follow when they need the widgets filled at the start.
class BindingComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteMarkedTables(data);
    w.engine.dataDir = data.Path();
    // The language is saved before a test adds its components, so they find "ru" already chosen
    // when they start.
    w.prefs().SetSetting(Localization::kLanguageSetting, "ru");
  }

  Text& Widget(const std::string& name) { return w.Object(name).AddComponent<Text>(); }

  // Throws for an unknown name or a class without a create function, which ends the test at once
  // instead of letting it go on with no component to return.
  Component& Add(const char* type, GameObject& on) {
    const ClassInfo* info = Registry::Get().Find(type);
    if (!info || !info->create) throw std::runtime_error(std::string("no component ") + type);
    return on.AttachComponent(info->create());
  }

  // A refused field is reported with its component, name and reason, but the test carries on, so
  // one run can show several bad rows.
  static void Set(Component& c, const std::string& field, const Value& v) {
    std::string error;
    EXPECT_TRUE(Registry::SetField(c, field, v, &error)) << c.TypeName() << "." << field << ": " << error;
  }

  // Members are destroyed in reverse order, so the world goes before the folder of tables it
  // points to.
  TempData data;
  TestWorld w;
};

// Builds all the listed components in one world, gives each field a widget of its own and compares
// the texts after one frame. Because no two fields share a widget, a text that lands in the wrong
// place shows up under the name of the field it was meant for.
TEST_F(BindingComponents, EveryWidgetFieldShowsItsIdentifierInTheCurrentLanguage) {
  struct Placed {
    std::string where;
    Text* widget;
    std::string expected;
  };
  std::vector<Placed> placed;
  std::set<std::string> bound;
  for (const ComponentCase& c : BindingTable()) {
    Component& component = Add(c.component, w.Object(c.component));
    for (const Binding& b : c.bindings) {
      const std::string where = std::string(c.component) + "." + b.field;
      const std::string expected = std::string("ru:") + b.identifier;
      // The insert reports false for an identifier already seen, so two rows with the same
      // identifier fail here, even if both widgets show the expected text.
      EXPECT_TRUE(bound.insert(b.identifier).second) << b.identifier << " is bound twice";
      if (b.array) {
        ValueList widgets;
        // Two widgets, so that a component filling just the first element of the array is caught.
        // For _upgrade both must read "ru:UpgradeID".
        for (int i = 0; i < 2; ++i) {
          Text& t = Widget(where + std::to_string(i));
          widgets.push_back(Value(static_cast<Component*>(&t)));
          placed.push_back({where + "[" + std::to_string(i) + "]", &t, expected});
        }
        Set(component, b.field, Value(std::move(widgets)));
      } else {
        Text& t = Widget(where);
        Set(component, b.field, Value(static_cast<Component*>(&t)));
        placed.push_back({where, &t, expected});
      }
    }
  }
  // The components start here, after all the fields are set; the frame that follows lets them
  // finish before the texts are read.
  w.Begin();
  w.Frame();
  for (const Placed& p : placed) EXPECT_EQ(p.widget->text(), p.expected) << p.where;
  // Every identifier short of the fixed labels is bound by exactly one field.
  for (const auto& entry : AllTextIds())
    EXPECT_EQ(bound.count(entry.name), IsLabelId(entry.id) ? 0u : 1u) << entry.name;
}

// Guards the table itself: the fields the registry reports for a listed component must be the same
// set as its rows. A missing row and a row for a field that no longer exists both fail. A
// component absent from the table is not noticed here.
TEST_F(BindingComponents, TheTableCoversEveryWidgetFieldOfEveryComponent) {
  for (const ComponentCase& c : BindingTable()) {
    const ClassInfo* info = Registry::Get().Find(c.component);
    ASSERT_NE(info, nullptr) << c.component;
    std::set<std::string> fields;
    // These two are left out because they take no text of an identifier: _tasks refers to another
    // component and _languageText shows the name of the language.
    for (const FieldInfo* f : info->AllFields())
      if (f->levelData && f->name != "_tasks" && f->name != "_languageText") fields.insert(f->name);
    std::set<std::string> listed;
    for (const Binding& b : c.bindings) listed.insert(b.field);
    EXPECT_EQ(fields, listed) << c.component;
  }
}

// No field is set, so each component starts with all its widget references empty. The test passes
// by getting through the frame without a crash or an exception.
TEST_F(BindingComponents, AbsentWidgetsAreSkipped) {
  for (const ComponentCase& c : BindingTable()) Add(c.component, w.Object(c.component));
  w.Begin();
  w.Frame();  // nothing to show on, nothing breaks
  SUCCEED();
}

// Adds a menu to the Russian world: a manager with its arrows, the task texts it refers to, and
// three widgets to read. The fields are wired before Begin, so when a test body starts the menu
// has already shown its Russian texts.
class LanguageControl : public BindingComponents {
 protected:
  void SetUp() override {
    BindingComponents::SetUp();
    GameObject& menu = w.Object("Menu");
    manager = &menu.AddComponent<TranslateManager>();
    tasks = &menu.AddComponent<TaskTranslate>();
    languageText = &Widget("Language");
    start = &Widget("Start");
    taskTitle = &Widget("Task");
    // This link is how the task texts take part in the switch; the arrows are called on the
    // manager alone.
    Set(*manager, "_tasks", Value(static_cast<Component*>(tasks)));
    Set(*manager, "_languageText", Value(static_cast<Component*>(languageText)));
    Set(*manager, "_start", Value(static_cast<Component*>(start)));
    Set(*tasks, "_task", Value(static_cast<Component*>(taskTitle)));
    w.Begin();
    w.Frame();
  }
  // A fatal assertion inside a helper leaves just the helper, so after a failed call the test goes
  // on to its own checks.
  void Press(const char* arrow) { ASSERT_TRUE(Registry::Call(*manager, arrow)); }
  std::string Kept() { return w.prefs().GetSetting(Localization::kLanguageSetting); }

  TranslateManager* manager = nullptr;
  TaskTranslate* tasks = nullptr;
  Text* languageText = nullptr;
  Text* start = nullptr;
  Text* taskTitle = nullptr;
};

// A text taken from a marked table would start with "ru:", so the bare "Russian" shows that the
// name does not come from the tables.
TEST_F(LanguageControl, ShowsTheLanguageNameUntranslated) {
  EXPECT_EQ(languageText->text(), "Russian");
  EXPECT_EQ(start->text(), "ru:StartID");
}

TEST_F(LanguageControl, TheArrowsSwitchRefreshTheMenuAndTheTasksAndKeepTheChoice) {
  struct Step {
    const char* arrow;
    const char* name;
    const char* code;
  };
  // Each step starts from the language the one before left. From Russian the order is Russian,
  // Ukrainian, English; the last step goes back from Russian and wraps round to English.
  // Reordering the rows changes the expected values.
  const Step steps[] = {
      {"NextLanguage", "Ukrainian", "uk"},   {"NextLanguage", "English", "en"},
      {"PreviusLanguage", "Ukrainian", "uk"}, {"PreviusLanguage", "Russian", "ru"},
      {"PreviusLanguage", "English", "en"},
  };
  for (const Step& s : steps) {
    // No frame runs between the press and the checks, so the texts and the saved code must already
    // have changed when the call returns.
    Press(s.arrow);
    EXPECT_EQ(languageText->text(), s.name) << s.arrow;
    EXPECT_EQ(start->text(), std::string(s.code) + ":StartID") << s.arrow;
    EXPECT_EQ(taskTitle->text(), std::string(s.code) + ":TaskID") << s.arrow;
    EXPECT_EQ(Kept(), s.code) << s.arrow;
  }
}

TEST_F(LanguageControl, OtherBindingsKeepTheirTextsUntilTheSceneIsLoadedAgain) {
  Text& pause = Widget("Pause");
  Component& ui = Add("GameUiTranslate", w.Object("Ui"));
  Set(ui, "_pause", Value(static_cast<Component*>(&pause)));
  // The component was added after Begin, so it needs this frame to start and write its text. The
  // frame after the press gives it the chance to change the text, and it must not.
  w.Frame();
  EXPECT_EQ(pause.text(), "ru:PauseID");
  Press("NextLanguage");
  w.Frame();
  EXPECT_EQ(pause.text(), "ru:PauseID");
}

TEST_F(LanguageControl, LabelsNamedByIdentifierFollowTheSwitchAtOnceHiddenOnesToo) {
  Text& back = Widget("Back");
  back.SetTextId("BackID");
  Text& plus = Widget("Plus");
  plus.SetText("+");
  GameObject& panel = w.Object("SettingsPanel");
  Text& music = w.Object("Music", &panel.transform()).AddComponent<Text>();
  music.SetTextId("MusicID");
  // Hidden before the first switch, so the music label has to be reached while its panel is
  // inactive.
  panel.SetActive(false);
  EXPECT_EQ(back.text(), "ru:BackID");

  Press("NextLanguage");
  EXPECT_EQ(back.text(), "uk:BackID");
  EXPECT_EQ(music.text(), "uk:MusicID") << "a panel opened later shows the new language";
  EXPECT_EQ(plus.text(), "+") << "a text without an identifier is left as it is";
  // A second switch while the panel is still hidden; the label must read English once shown,
  // without a frame in between.
  Press("NextLanguage");
  panel.SetActive(true);
  EXPECT_EQ(music.text(), "en:MusicID");
}

// Each run has a world of its own, while the preference file stays in the shared folder, so the
// language can pass from one run to the next through that file alone. No language is saved before
// the first run; going back from it gives Ukrainian, which means that it started in English.
TEST(LanguageChoice, TheMenuOfTheNextRunShowsTheLanguageChosenLast) {
  TempData data;
  WriteMarkedTables(data);
  const std::string store = data.Path("prefs.db");
  // One run of the menu: its texts after start, then after `arrow` is pressed (if any).
  auto runMenu = [&](const char* arrow) {
    TestWorld w;
    w.engine.dataDir = data.Path();
    w.engine.SetPrefs(PreferenceStore::Open(store));
    GameObject& menu = w.Object("Menu");
    auto& manager = menu.AddComponent<TranslateManager>();
    Text& name = w.Object("Language").AddComponent<Text>();
    Text& start = w.Object("Start").AddComponent<Text>();
    EXPECT_TRUE(Registry::SetField(manager, "_languageText", Value(static_cast<Component*>(&name))));
    EXPECT_TRUE(Registry::SetField(manager, "_start", Value(static_cast<Component*>(&start))));
    w.Begin();
    w.Frame();
    // A null arrow makes a run that just starts and reads, which shows what the run before it
    // kept.
    if (arrow) Registry::Call(manager, arrow);
    w.prefs().DeleteAll();  // wiping the saved values keeps the language
    // The texts are copied into the result before the world and its widgets are destroyed.
    return name.text() + " " + start.text();
  };
  EXPECT_EQ(runMenu("PreviusLanguage"), "Ukrainian uk:StartID");
  EXPECT_EQ(runMenu(nullptr), "Ukrainian uk:StartID");
  EXPECT_EQ(runMenu("NextLanguage"), "English en:StartID");
  EXPECT_EQ(runMenu(nullptr), "English en:StartID");
}

}  // namespace
}  // namespace ek::test
