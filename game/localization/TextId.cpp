/*
 * Turns an identifier into the text a widget shows, and checks the shipped data against the same
 * list. AllTextIds is what both rest on: NameOf finds the key there, Translate hands it to the
 * localization service of the component's engine, and BindText puts the result on a widget.
 * CheckTextTables holds scene and prefab labels, then each language's table, against those names,
 * adding its findings to the caller's list and going on after a problem.
 */
#include "game/localization/TextId.h"

#include <filesystem>
#include <set>

#include "engine/base/JsonTree.h"
#include "engine/data/LevelJson.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"

namespace ek {

const std::vector<TextIdName>& AllTextIds() {
// The key is the enumerator's exact spelling: EK_TEXT_ID(BuyID) gives {TextId::BuyID, "BuyID"}.
// Renaming an enumerator therefore means renaming its key in every table.
#define EK_TEXT_ID(name) {TextId::name, #name}
  // Kept by hand beside the enum: an identifier missing here gets "" from NameOf, and its table
  // key counts as unknown. Built on the first call and alive until the program ends, so callers
  // may hold the reference.
  static const std::vector<TextIdName> ids = {
      EK_TEXT_ID(StartID), EK_TEXT_ID(SettingsID), EK_TEXT_ID(DeveloperID), EK_TEXT_ID(ProgramistID),
      EK_TEXT_ID(IllustratorID), EK_TEXT_ID(LoadingID), EK_TEXT_ID(PauseID), EK_TEXT_ID(WinID),
      EK_TEXT_ID(DefeatID), EK_TEXT_ID(UpgradeID), EK_TEXT_ID(BuyID), EK_TEXT_ID(MaxsimumID),
      EK_TEXT_ID(PlayerID), EK_TEXT_ID(KnightID), EK_TEXT_ID(ForgeID), EK_TEXT_ID(SellerID),
      EK_TEXT_ID(PlayerDialog1ID), EK_TEXT_ID(InventoryID), EK_TEXT_ID(StartDialog1ID),
      EK_TEXT_ID(StartDialog2ID), EK_TEXT_ID(StartDialog3ID), EK_TEXT_ID(WeaponID),
      EK_TEXT_ID(KnightDialog1_1ID), EK_TEXT_ID(KnightDialog1_2ID), EK_TEXT_ID(KnightDialog1_3ID),
      EK_TEXT_ID(KnightDialog1_4ID), EK_TEXT_ID(Seller2_1ID), EK_TEXT_ID(ContinueID),
      EK_TEXT_ID(PlayerDialog3ID), EK_TEXT_ID(Boss1ID), EK_TEXT_ID(Boss2ID), EK_TEXT_ID(Forge1_1ID),
      EK_TEXT_ID(Forge1_2ID), EK_TEXT_ID(KnightDialog1_5ID), EK_TEXT_ID(Seller2_2ID),
      EK_TEXT_ID(Seller2_3ID), EK_TEXT_ID(Seller1_1ID), EK_TEXT_ID(Seller1_2ID), EK_TEXT_ID(Seller1_3ID),
      EK_TEXT_ID(Seller1_4ID), EK_TEXT_ID(Seller1_5ID), EK_TEXT_ID(GreenNpc1_1ID),
      EK_TEXT_ID(GreenNpc1_2ID), EK_TEXT_ID(GreenNpc1_3ID), EK_TEXT_ID(GreenNpc1_4ID),
      EK_TEXT_ID(GreenNpc1_5ID), EK_TEXT_ID(GreenNpc2_1ID), EK_TEXT_ID(GreenNpc2_2ID),
      EK_TEXT_ID(PeasantID), EK_TEXT_ID(Boss3ID), EK_TEXT_ID(Boss5ID), EK_TEXT_ID(Boss4ID),
      EK_TEXT_ID(Boss6ID), EK_TEXT_ID(Boss7ID), EK_TEXT_ID(ElexirID), EK_TEXT_ID(BossNameID),
      EK_TEXT_ID(LevelID), EK_TEXT_ID(RedElexirID), EK_TEXT_ID(GreenElexirID),
      EK_TEXT_ID(TaskCampFireID), EK_TEXT_ID(TaskFindSheetID), EK_TEXT_ID(TaskOpenChestID),
      EK_TEXT_ID(StartDialog4ID), EK_TEXT_ID(TaskToolsID), EK_TEXT_ID(TaskID),
      EK_TEXT_ID(BackID), EK_TEXT_ID(CreditsID), EK_TEXT_ID(MusicID), EK_TEXT_ID(EffectsID),
      EK_TEXT_ID(LanguageID), EK_TEXT_ID(VillageID), EK_TEXT_ID(ForestID), EK_TEXT_ID(DungeonID),
      EK_TEXT_ID(DeveloperCornerID), EK_TEXT_ID(SandboxID), EK_TEXT_ID(ShowcaseID), EK_TEXT_ID(ResumeID),
      EK_TEXT_ID(RestartID), EK_TEXT_ID(MenuID), EK_TEXT_ID(PlayAgainID), EK_TEXT_ID(TryAgainID),
      EK_TEXT_ID(SwordID), EK_TEXT_ID(SpearID), EK_TEXT_ID(BowID), EK_TEXT_ID(ArrowsID),
      EK_TEXT_ID(CloseID), EK_TEXT_ID(AdvertID), EK_TEXT_ID(BlueElexirID), EK_TEXT_ID(YellowElexirID),
      EK_TEXT_ID(NewGameID), EK_TEXT_ID(NewGameQuestionID), EK_TEXT_ID(YesID), EK_TEXT_ID(NoID),
      EK_TEXT_ID(TaskStarsID), EK_TEXT_ID(EnterID), EK_TEXT_ID(LeaveID), EK_TEXT_ID(NewGameWarningID),
      EK_TEXT_ID(TowerID), EK_TEXT_ID(EpilogueID), EK_TEXT_ID(TheEndID),
      EK_TEXT_ID(HerbalistID), EK_TEXT_ID(PaidWithSavedCoinsID), EK_TEXT_ID(AdvertAfterEndID),
  };
#undef EK_TEXT_ID
  return ids;
}

const char* NameOf(TextId id) {
  // Searched by value, not indexed, because the values have a gap: LevelID is 58 but sits at index
  // 56.
  for (const auto& entry : AllTextIds())
    if (entry.id == id) return entry.name;
  return "";
}

std::string Translate(const Component& self, TextId id) { return self.services().localization().Text(NameOf(id)); }

void BindText(const Component& self, Text* widget, TextId id) {
  if (widget) widget->SetText(Translate(self, id));
}

void BindTexts(const Component& self, const std::vector<Text*>& widgets, TextId id) {
  for (Text* widget : widgets) BindText(self, widget, id);
}

namespace {

using KnownIds = std::set<std::string, std::less<>>;
using level::JsonNode;
using level::JsonTree;

// Checks one object, then its children depth first, passing the joined path down so that a message
// can tell where the label sits.
void CheckLabelsOf(const JsonNode& object, const std::string& parent, const std::string& file, const KnownIds& known,
                   std::vector<std::string>& errors) {
  const std::string path = level::JoinPath(parent, object["name"].get<std::string>());
  for (const JsonNode& component : object["components"]) {
    if (component["type"].get<std::string_view>() != "Text") continue;
    const JsonNode* textId = component.find("textId");
    // A Text without a "textId" is fine. The set's std::less<> lets it be searched by string_view
    // without building a string.
    if (!textId || known.count(textId->get<std::string_view>())) continue;
    const level::Where where{file, path, "Text", "textId"};
    errors.push_back(where.Say(level::Shown(*textId) + " is not a text identifier of the game"));
  }
  for (const JsonNode& child : object["children"]) CheckLabelsOf(child, path, file, known, errors);
}

// The labels of the shipped scenes and prefabs name identifiers the tables have. A file that
// cannot be read is the scene check's to report.
void CheckLabels(const std::string& dataDir, const KnownIds& known, std::vector<std::string>& errors) {
  namespace fs = std::filesystem;
  for (const char* folder : {"scenes", "prefabs"}) {
    std::error_code ec;
    // With an error code instead of exceptions, a folder that cannot be opened or read further
    // just ends its own loop. Subfolders are not entered.
    for (auto it = fs::directory_iterator(fs::path(dataDir) / folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      // This name is for messages only, with forward slashes on every platform; the file is opened
      // by the iterator's own path.
      const std::string file = level::BaseName(dataDir) + "/" + folder + "/" + it->path().filename().string();
      std::string text, error;
      std::vector<std::string> ignored;
      JsonTree tree;
      if (!level::ReadLevelFile(it->path().string(), text, error) || !level::ParseJson(text, file, tree, ignored))
        continue;
      const JsonNode& root = tree.root();
      // Two shapes are accepted: a root with an "objects" list holds several top objects,
      // otherwise the root is itself the one object to walk.
      if (root.contains("objects")) {
        for (const JsonNode& top : root["objects"]) CheckLabelsOf(top, "", file, known, errors);
      } else {
        CheckLabelsOf(root, "", file, known, errors);
      }
    }
  }
}

// The engine's notices: each text there, holding every blank its notice fills.
void CheckNoticeTexts(const std::string& path, const TextTable& table, std::vector<std::string>& errors) {
  for (const NoticeText& notice : EngineNoticeTexts()) {
    auto it = table.find(notice.textId);
    // A missing and an empty text get the same message, and the blanks are skipped, since each
    // would only fail again.
    if (it == table.end() || it->second.empty()) {
      errors.push_back(path + ": " + notice.textId + ": no text");
      continue;
    }
    // A blank named "count" must appear as "{count}". Only its presence is tested; further braces
    // in the text go unreported.
    for (std::string_view blank : notice.blanks)
      if (it->second.find("{" + std::string(blank) + "}") == std::string::npos)
        errors.push_back(path + ": " + notice.textId + ": the text lacks {" + std::string(blank) + "}");
  }
}

}  // namespace

void CheckTextTables(const std::string& dataDir, std::vector<std::string>& errors) {
  KnownIds known;
  for (const auto& entry : AllTextIds()) known.insert(entry.name);
  CheckLabels(dataDir, known, errors);  // labels name the game's texts only
  // Added after the label check, so the unknown-key test below accepts the engine's notice keys
  // while labels are held to AllTextIds.
  for (const NoticeText& notice : EngineNoticeTexts()) known.insert(notice.textId);
  for (const auto& language : Localization::Languages()) {
    TextTable table;
    std::string error;
    // An unreadable table gives one message and is skipped; otherwise every identifier would be
    // reported as having no text.
    if (!Localization::ReadTable(dataDir, language.language, table, error)) {
      errors.push_back(error);
      continue;
    }
    const std::string path = Localization::TablePath(language.language);
    for (const auto& entry : AllTextIds()) {
      auto it = table.find(entry.name);
      if (it == table.end()) errors.push_back(path + ": " + entry.name + ": no text");
      else if (it->second.empty()) errors.push_back(path + ": " + entry.name + ": the text is empty");
    }
    CheckNoticeTexts(path, table, errors);
    // The reverse of the loop over AllTextIds, to find stray keys. A misspelled key shows up in
    // both: "no text" for the right name, and this message for the wrong one.
    for (const auto& [identifier, text] : table)
      if (!known.count(identifier)) errors.push_back(path + ": " + identifier + ": not a text identifier of the game");
  }
}

}  // namespace ek
