#pragma once
// The text identifiers: every fixed text of the game, by the values its data uses. The
// tables in data/texts/ are keyed by the names given here. The values are not in story
// order and 56, 57 are unused; they stay as they are because level data holds them.
#include <string>
#include <vector>

namespace ek {

class Component;
class Text;

enum class TextId : int {
  StartID = 0, SettingsID = 1, DeveloperID = 2, ProgramistID = 3, IllustratorID = 4, LoadingID = 5,
  PauseID = 6, WinID = 7, DefeatID = 8, UpgradeID = 9, BuyID = 10, MaxsimumID = 11, PlayerID = 12,
  KnightID = 13, ForgeID = 14, SellerID = 15, PlayerDialog1ID = 16, InventoryID = 17,
  StartDialog1ID = 18, StartDialog2ID = 19, StartDialog3ID = 20, WeaponID = 21,
  KnightDialog1_1ID = 22, KnightDialog1_2ID = 23, KnightDialog1_3ID = 24, KnightDialog1_4ID = 25,
  Seller2_1ID = 26, ContinueID = 27, PlayerDialog3ID = 28, Boss1ID = 29, Boss2ID = 30,
  Forge1_1ID = 31, Forge1_2ID = 32, KnightDialog1_5ID = 33, Seller2_2ID = 34, Seller2_3ID = 35,
  Seller1_1ID = 36, Seller1_2ID = 37, Seller1_3ID = 38, Seller1_4ID = 39, Seller1_5ID = 40,
  GreenNpc1_1ID = 41, GreenNpc1_2ID = 42, GreenNpc1_3ID = 43, GreenNpc1_4ID = 44, GreenNpc1_5ID = 45,
  GreenNpc2_1ID = 46, GreenNpc2_2ID = 47, PeasantID = 48, Boss3ID = 49, Boss5ID = 50, Boss4ID = 51,
  Boss6ID = 52, Boss7ID = 53, ElexirID = 54, BossNameID = 55, LevelID = 58, RedElexirID = 59,
  GreenElexirID = 60, TaskCampFireID = 61, TaskFindSheetID = 62, TaskOpenChestID = 63,
  StartDialog4ID = 64, TaskToolsID = 65, TaskID = 66,
  // Labels that scene data names by identifier (a Text's "textId"): menus, panels, shop rows.
  BackID = 67, CreditsID = 68, MusicID = 69, EffectsID = 70, LanguageID = 71, VillageID = 72,
  ForestID = 73, DungeonID = 74, DeveloperCornerID = 75, SandboxID = 76, ShowcaseID = 77,
  ResumeID = 78, RestartID = 79, MenuID = 80, PlayAgainID = 81, TryAgainID = 82, SwordID = 83,
  SpearID = 84, BowID = 85, ArrowsID = 86, CloseID = 87, AdvertID = 88, BlueElexirID = 89,
  YellowElexirID = 90, NewGameID = 91, NewGameQuestionID = 92, YesID = 93, NoID = 94, TaskStarsID = 95,
  EnterID = 96, LeaveID = 97, NewGameWarningID = 98,
  TowerID = 99, EpilogueID = 100, TheEndID = 101,
  HerbalistID = 102, PaidWithSavedCoinsID = 103, AdvertAfterEndID = 104,
};

// The identifiers before this one are shown by the game's binding components; this one and the
// ones after it are fixed labels that scene data names on the widget itself (a Text's "textId").
constexpr TextId kFirstLabelId = TextId::BackID;
constexpr bool IsLabelId(TextId id) { return static_cast<int>(id) >= static_cast<int>(kFirstLabelId); }

struct TextIdName {
  TextId id;
  const char* name;
};

// Every identifier with its name, by value.
const std::vector<TextIdName>& AllTextIds();
// The identifier's name, the key of its text in every table; "" for a value that is none.
const char* NameOf(TextId id);

// The text of `id` in the current language of the engine that runs `self`.
std::string Translate(const Component& self, TextId id);
// Shows the text of `id` on `widget`; an absent widget is skipped.
void BindText(const Component& self, Text* widget, TextId id);
void BindTexts(const Component& self, const std::vector<Text*>& widgets, TextId id);

// Appends one message per problem of the shipped tables: a table missing or broken, an
// identifier without a text, an empty text, or a key that names no identifier; and one per
// label of a scene or prefab whose "textId" names no identifier.
void CheckTextTables(const std::string& dataDir, std::vector<std::string>& errors);

}  // namespace ek
