// The localization service: stepping through the languages, keeping the choice in the store's
// engine settings (across runs and across wiping the saved values), and texts that degrade to
// their identifiers' names when a table is missing, broken or silent.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Localization.h"
#include "engine/services/PreferenceStore.h"
#include "tests/engine/data/TempData.h"

namespace ek::test {
namespace {

// Each test gets a fixture of its own, with tables for the three languages and a log to read
// complaints from. The tables hold the same identifier with different words, so a text shows which
// language it came from.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Write("texts/en.json", R"({"StartID": "Play", "EmptyID": ""})");
    data.Write("texts/ru.json", R"({"StartID": "Играть"})");
    data.Write("texts/uk.json", R"({"StartID": "Грати"})");
  }
  // A service as a fresh run of the game would have it, on the store file.
  Localization Run(PreferenceStore& store) {
    // The store and the log are passed as pointers; the tests create the store before the service,
    // so it outlives it.
    Localization service;
    service.Attach(data.Path(), &store, &log);
    return service;
  }
  // The same file each time: a test closes one store by leaving its block and opens the next to
  // stand for a new run.
  std::unique_ptr<PreferenceStore> OpenStore() { return PreferenceStore::Open(data.Path("prefs.db")); }

  TempData data;
  Log log{false, {}};
};

TEST_F(LocalizationTest, NextAndPreviousWrapAroundTheList) {
  struct Case {
    Language from;
    bool next;
    Language to;
  };
  const Case cases[] = {
      {Language::English, true, Language::Russian},    {Language::Russian, true, Language::Ukrainian},
      {Language::Ukrainian, true, Language::English},  {Language::English, false, Language::Ukrainian},
      {Language::Ukrainian, false, Language::Russian}, {Language::Russian, false, Language::English},
  };
  auto store = PreferenceStore::Open(":memory:");
  Localization service = Run(*store);
  for (const Case& c : cases) {
    // Each case sets its own starting language, so none depends on where the previous one ended.
    service.SetLanguage(c.from);
    c.next ? service.NextLanguage() : service.PreviousLanguage();
    EXPECT_EQ(service.CurrentLanguage(), c.to) << Localization::NameOf(c.from) << (c.next ? " next" : " previous");
  }
}

TEST_F(LocalizationTest, TextsComeInTheCurrentLanguage) {
  auto store = PreferenceStore::Open(":memory:");
  Localization service = Run(*store);
  EXPECT_EQ(service.CurrentLanguage(), Language::English) << "the first run speaks the first language";
  EXPECT_EQ(service.Text("StartID"), "Play");
  service.NextLanguage();
  EXPECT_EQ(service.Text("StartID"), "Играть");
  service.NextLanguage();
  EXPECT_EQ(service.Text("StartID"), "Грати");
}

// The engine's notices: the sentence of the current table with its blanks filled, a reason said
// in the same language followed by the system's own words; English whenever a text is missing.
TEST_F(LocalizationTest, NoticesAreSaidInTheCurrentLanguageOrWhollyInEnglish) {
  // Replaces the Russian table before any service reads it. The sentence uses {path} twice, so
  // filling the first blank alone would not pass.
  data.Write("texts/ru.json", R"({"NoticeNotKept": "Не сохранится: {reason} ({path}); {path}.",
      "ReasonCannotOpen": "не открыть", "NoticeSavedAgain": "Снова сохраняется."})");
  const PlayerNotice notKept{"NoticeNotKept",
                             "Progress will not be kept this time: it cannot be opened (disk I/O error) (a.db).",
                             {{"reason", " (disk I/O error)", "ReasonCannotOpen"}, {"path", "a.db", ""}}};
  // The sentence is in the Russian table but this reason is not. The whole notice then falls back
  // to English, so that the two languages are never mixed in one sentence.
  PlayerNotice reasonMissing = notKept;
  reasonMissing.blanks[0].textId = "ReasonDiskFull";
  const PlayerNotice sentenceMissing{"NoticeDiskFull", "The disk is full.", {}};
  const PlayerNotice plain{"", "Could not open preferences file 'a.db'.", {}};
  struct Case {
    const PlayerNotice* notice;
    const char* said;
  };
  // In the first case the translated reason comes first and the system's words follow; their
  // leading space keeps the two apart: "не открыть" and " (disk I/O error)".
  const Case cases[] = {
      {&notKept, "Не сохранится: не открыть (disk I/O error) (a.db); a.db."},
      {&reasonMissing, "Progress will not be kept this time: it cannot be opened (disk I/O error) (a.db)."},
      {&sentenceMissing, "The disk is full."},
      {&plain, "Could not open preferences file 'a.db'."},
  };
  auto store = PreferenceStore::Open(":memory:");
  Localization service = Run(*store);
  service.SetLanguage(Language::Russian);
  for (const Case& c : cases) EXPECT_EQ(service.Say(*c.notice), c.said) << c.notice->textId;
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptAcrossRunsAndAcrossWipingTheSavedValues) {
  {
    auto store = OpenStore();
    Localization service = Run(*store);
    service.NextLanguage();
    service.NextLanguage();
    // Two steps lead from English over Russian to Ukrainian. Setting the language already in use
    // looks idle, but this call is what keeps the choice; the next test shows that steps alone do
    // not.
    service.SetLanguage(service.CurrentLanguage());
    store->SetInt("Coins", 40);
  }
  {
    auto store = OpenStore();
    // Wipes the saved values, such as the coins, while the language lives among the store's
    // settings and must survive.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Coins"));
    Localization service = Run(*store);
    EXPECT_EQ(service.CurrentLanguage(), Language::Ukrainian);
    EXPECT_EQ(service.Text("StartID"), "Грати");
  }
}

TEST_F(LocalizationTest, SteppingAloneKeepsNothingForTheNextRun) {
  {
    auto store = OpenStore();
    // The service is a temporary and the store closes at the end of the block, so the second run
    // can learn of the step from the file alone.
    Run(*store).NextLanguage();
  }
  auto store = OpenStore();
  EXPECT_EQ(Run(*store).CurrentLanguage(), Language::English);
}

TEST_F(LocalizationTest, AnUnknownKeptLanguageFallsBackToTheFirst) {
  auto store = PreferenceStore::Open(":memory:");
  // Written straight into the store, as a code that matches none of the languages.
  store->SetSetting(Localization::kLanguageSetting, "xx");
  EXPECT_EQ(Run(*store).CurrentLanguage(), Language::English);
}

TEST_F(LocalizationTest, AMissingTextShowsItsIdentifier) {
  auto store = PreferenceStore::Open(":memory:");
  Localization service = Run(*store);
  EXPECT_EQ(service.Text("NoSuchID"), "NoSuchID");
  // An empty text counts as missing and shows its identifier too. Neither case is a fault of the
  // table, so nothing is logged.
  EXPECT_EQ(service.Text("EmptyID"), "EmptyID") << "an empty text would leave a blank label";
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LocalizationTest, AMissingOrBrokenTableShowsIdentifiersAndSaysWhy) {
  struct Case {
    const char* file;  // what texts/ru.json holds; nullptr: no file
    const char* why;
  };
  const Case cases[] = {
      {nullptr, "texts/ru.json: missing"},
      {R"({"StartID": )", "texts/ru.json: malformed JSON"},
      {R"(["Play"])", "texts/ru.json: must be one object"},
      {R"({"StartID": 3})", "texts/ru.json: StartID: the text must be a string"},
  };
  for (const Case& c : cases) {
    // Clears away what the previous case or SetUp left, so that the nullptr case really has no
    // file.
    std::filesystem::remove(data.dir / "texts/ru.json");
    if (c.file) data.Write("texts/ru.json", c.file);
    // With the old lines gone, the size check below counts this case alone: the broken table is
    // reported in exactly one line, with its file and the reason.
    log.lines.clear();
    auto store = PreferenceStore::Open(":memory:");
    Localization service = Run(*store);
    service.SetLanguage(Language::Russian);
    EXPECT_EQ(service.Text("StartID"), "StartID") << c.why;
    ASSERT_EQ(log.lines.size(), 1u) << c.why;
    EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
    // Goes back on the same service, so one bad table must not spoil the others.
    service.SetLanguage(Language::English);
    EXPECT_EQ(service.Text("StartID"), "Play") << "the other languages still speak";
  }
}

TEST_F(LocalizationTest, TheEngineReadsTheLanguageOfTheStoreItIsGiven) {
  auto kept = PreferenceStore::Open(":memory:");
  kept->SetSetting(Localization::kLanguageSetting, "ru");
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = data.Path();
  // Before it is given a store the engine already speaks the first language, from the tables in
  // dataDir. SetPrefs() then has to switch to the kept one at once, with no further call.
  EXPECT_EQ(engine.localization().Text("StartID"), "Play");
  engine.SetPrefs(std::move(kept));
  EXPECT_EQ(engine.localization().CurrentLanguage(), Language::Russian);
  EXPECT_EQ(engine.localization().Text("StartID"), "Играть");
}

}  // namespace
}  // namespace ek::test
