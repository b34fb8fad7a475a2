// The shipped text tables: every identifier has a text in every language and no table names
// an identifier the game does not have; and what the check says about a broken set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "app/DataCheck.h"
#include "engine/services/Localization.h"
#include "engine/services/PlayerNotice.h"
#include "game/localization/TextId.h"
#include "tests/engine/data/TempData.h"

namespace ek::test {
namespace {

const std::string kShippedData = std::string(EK_SOURCE_DIR) + "/data";

TEST(TextTables, TheShippedTablesHaveATextForEveryIdentifierInEveryLanguage) {
  std::vector<std::string> errors;
  CheckTextTables(kShippedData, errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST(TextTables, IdentifiersKeepTheValuesTheDataUses) {
  // Label identifiers are left out of the count, so adding one does not change it. The numbers 0
  // to 66 without 56 and 57 make 67 - 2 = 65.
  const auto bindingIds = std::count_if(AllTextIds().begin(), AllTextIds().end(),
                                        [](const TextIdName& entry) { return !IsLabelId(entry.id); });
  EXPECT_EQ(bindingIds, 65);
  // The numbers do not always follow the names: Boss5ID is 50 and Boss4ID is 51. Sorting the
  // identifiers would change what a stored number means.
  const std::pair<TextId, int> fixed[] = {{TextId::StartID, 0},           {TextId::MaxsimumID, 11},
                                          {TextId::KnightDialog1_5ID, 33}, {TextId::Boss5ID, 50},
                                          {TextId::Boss4ID, 51},          {TextId::BossNameID, 55},
                                          {TextId::LevelID, 58},          {TextId::StartDialog4ID, 64},
                                          {TextId::TaskID, 66}};
  for (auto [id, value] : fixed) EXPECT_EQ(static_cast<int>(id), value) << NameOf(id);
  EXPECT_STREQ(NameOf(static_cast<TextId>(56)), "") << "56 and 57 are not used";
}

// Writes a full set of tables into a temporary folder before each test, so that an error found
// later comes from what the test itself changed.
class BrokenTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // A complete set, then each case spoils one table.
    for (const auto& language : Localization::Languages()) {
      std::string json = "{";
      // The size is 1 while only the opening brace is there, so the first entry gets no comma
      // before it. The notices below always start with a comma and rely on at least one identifier
      // having been written.
      for (const auto& entry : AllTextIds())
        json += std::string(json.size() > 1 ? "," : "") + "\"" + entry.name + "\": \"x\"";
      for (const NoticeText& notice : EngineNoticeTexts()) {
        // A notice must keep its blanks to pass the check, so a plain "x" would not do: one with
        // the blank "path" is written as "x {path}".
        std::string text = "x";
        for (std::string_view blank : notice.blanks) text += " {" + std::string(blank) + "}";
        json += ",\"" + std::string(notice.textId) + "\": \"" + text + "\"";
      }
      data.Write(Localization::TablePath(language.language), json + "}");
    }
  }
  // Starts from an empty list on each call, so errors of an earlier case cannot satisfy a later
  // one.
  std::vector<std::string> Check() {
    std::vector<std::string> errors;
    CheckTextTables(data.Path(), errors);
    return errors;
  }
  TempData data;
};

TEST_F(BrokenTables, EachProblemIsNamedWithItsFile) {
  struct Case {
    const char* uk;  // what texts/uk.json holds; nullptr: no file
    const char* says;
  };
  // A named string, because the case below keeps only a pointer to its characters; it has to live
  // as long as `cases`.
  std::string withoutStart = R"({"SettingsID": "x"})";
  const Case cases[] = {
      {nullptr, "texts/uk.json: missing"},
      {"{\"StartID\": ", "texts/uk.json: malformed JSON"},
      {"[1, 2]", "texts/uk.json: must be one object"},
      {R"({"StartID": false})", "texts/uk.json: StartID: the text must be a string"},
      {withoutStart.c_str(), "texts/uk.json: StartID: no text"},
      {R"({"StartID": ""})", "texts/uk.json: StartID: the text is empty"},
      {R"({"StartId": "x"})", "texts/uk.json: StartId: not a text identifier of the game"},
      {R"({"NoticeNotKept": "Not kept: {reason}."})", "texts/uk.json: NoticeNotKept: the text lacks {path}"},
      {R"({"StartID": "x"})", "texts/uk.json: NoticeSavedAgain: no text"},
  };
  // Shows that the untouched set passes, without which the errors below would prove nothing about
  // uk.json.
  EXPECT_TRUE(Check().empty());
  for (const Case& c : cases) {
    // Removing the file first gives the nullptr case its absent table. When there is no file to
    // remove, as after that case, the call just returns false.
    std::filesystem::remove(data.dir / "texts/uk.json");
    if (c.uk) data.Write("texts/uk.json", c.uk);
    const auto errors = Check();
    bool found = false;
    // Looks for the expected text at the start of any error, not just the first: a table with one
    // entry also lacks all the others, so one case can give many errors.
    for (const auto& e : errors) found = found || e.rfind(c.says, 0) == 0;
    EXPECT_TRUE(found) << "expected \"" << c.says << "\"; got " << (errors.empty() ? "nothing" : errors.front());
  }
}

TEST_F(BrokenTables, ALabelNamingNoIdentifierIsNamedWithItsFileAndObject) {
  // Only "BackId" is wrong here. The known identifier and the literal "+" must add no error, which
  // the exact comparison at the end makes sure of.
  data.Write("scenes/menu.json", R"({"name": "Menu", "objects": [{"name": "Canvas", "children": [
      {"name": "Back", "components": [{"type": "Text", "textId": "BackId"}]},
      {"name": "Music", "components": [{"type": "Text", "textId": "MusicID"}]},
      {"name": "Plus", "components": [{"type": "Text", "text": "+", "literal": true}]}]}]})");
  // The identifier is a number instead of a string, and the message shows it without quotes.
  data.Write("prefabs/hud.json", R"({"name": "HUD", "children": [
      {"name": "Label", "components": [{"type": "Image"}, {"type": "Text", "textId": 7}]}]})");
  data.Write("prefabs/broken.json", "{\"name\": ");  // the scene check reports that one
  const auto errors = Check();
  // These messages begin with the name of the data folder itself, which is temporary, so it is
  // taken from the path.
  const std::string base = data.dir.filename().string();
  const std::vector<std::string> expected = {
      base + "/scenes/menu.json: object \"Canvas/Back\", component Text, field \"textId\": \"BackId\" is not a "
             "text identifier of the game",
      base + "/prefabs/hud.json: object \"HUD/Label\", component Text, field \"textId\": 7 is not a text identifier "
             "of the game",
  };
  // Compared as sets, so the order in which files are visited does not matter, while an extra or
  // absent message still fails.
  EXPECT_EQ(std::set<std::string>(errors.begin(), errors.end()),
            std::set<std::string>(expected.begin(), expected.end()));
}

TEST(TextTables, TheDataCheckReportsABrokenTable) {
  TempData data;
  // The only table in the folder. Both it and the absent ru.json must be reported in the same run,
  // so one bad table must not end the check.
  data.Write("texts/en.json", "{ not json");
  std::ostringstream out, err;
  EXPECT_EQ(CheckData(data.Path(), out, err), 1);
  EXPECT_NE(out.str().find("texts/en.json: malformed JSON"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("texts/ru.json: missing"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace ek::test
