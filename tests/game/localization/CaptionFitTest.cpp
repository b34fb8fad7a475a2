// Every caption that the menu, the HUD and the village's shop screens show in the player's
// language fits its box in every language: a text wider than its box wraps onto lines the box
// has no room for. Captions are bound by a translating component or name their identifier.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/AdvertCard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace ek::test {
namespace {

using nlohmann::json;

// The translating components of the menu and the HUD: each field and the identifier it shows.
// An empty identifier stands for the language's own name.
const std::map<std::string, std::map<std::string, std::string>>& Bindings() {
  // Built on the first call and shared after that, so the find() and end() that CollectFrom
  // compares belong to the same map.
  static const std::map<std::string, std::map<std::string, std::string>> bindings = {
      {"TranslateManager",
       {{"_languageText", ""}, {"_start", "StartID"}, {"_settings", "SettingsID"}, {"_developers", "DeveloperID"},
        {"_proggramer", "ProgramistID"}, {"_illustrator", "IllustratorID"}, {"_level", "LevelID"}}},
      {"GameUiTranslate",
       {{"_pause", "PauseID"}, {"_youWin", "WinID"}, {"_defeat", "DefeatID"}, {"_inventory", "InventoryID"}}},
      {"LoadingText", {{"_loadingText", "LoadingID"}}},
      {"ContinueButtonTranslate", {{"_continue", "ContinueID"}}},
      {"ShopUiTranslate",
       {{"_elexir", "ElexirID"}, {"_weapons", "WeaponID"}, {"_redElexir", "RedElexirID"},
        {"_greenElexir", "GreenElexirID"}, {"_upgrade", "UpgradeID"}, {"_buy", "BuyID"}, {"_maximum", "MaxsimumID"}}},
      {"TaskTranslate",
       {{"_task", "TaskID"}, {"_campFire", "TaskCampFireID"}, {"_sheet", "TaskFindSheetID"},
        {"_chest", "TaskOpenChestID"}, {"_tools", "TaskToolsID"}}},
      {"PlayerTranslate", {{"_playerName", "PlayerID"}}},
      {"KnightNameTranslate", {{"_playerName", "KnightID"}}},
      {"ForgeNameTranslate", {{"_playerName", "ForgeID"}}},
      {"SellerNameTranslate", {{"_playerName", "SellerID"}}},
      {"PeasantName", {{"_peasant", "PeasantID"}}},
  };
  return bindings;
}

// One text widget and the caption shown in it. It owns copies of everything it holds, so it stays
// valid after the JSON it was read from is gone.
struct Caption {
  std::string reference;   // as the data writes it
  std::string identifier;  // "" for the language's name
  int fontSize = 0;
  int width = 0, height = 0;
};

// The path is relative to the data folder. A file that cannot be opened reads as an empty string,
// on which json::parse throws, so a wrong path fails the test instead of passing with nothing to
// check.
json ReadJson(const std::string& relative) {
  std::ifstream in(std::string(EK_SOURCE_DIR) + "/data/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return json::parse(s.str());
}

// The result points into `parent`, which must outlive it. Of several children with the same name
// the first is taken, and an object with no "children" gives null.
const json* Child(const json& parent, const std::string& name) {
  const auto children = parent.find("children");
  if (children == parent.end()) return nullptr;
  for (const json& child : *children)
    if (child.value("name", "") == name) return &child;
  return nullptr;
}

// Finds the object of "@A/B/C#Type" among the scene's top objects, or below `root` for "@./B/C".
const json* Resolve(const std::vector<const json*>& tops, const json* root, const std::string& reference) {
  // Drops the "@" and everything from the "#" on: in "@A/B#Text" the "#" is at 4, so the three
  // characters from 1 are taken, "A/B". With no "#" the rest of the string is taken.
  std::string path = reference.substr(1, reference.find('#') - 1);
  std::vector<std::string> names;
  // For "A/B" the first turn finds the slash at 1, stores "A" and moves start to 2. The next finds
  // no slash, stores the remaining "B" and ends the loop, so `names` holds at least one entry.
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  const json* object = nullptr;
  // In a scene `root` is null, so a "@./" reference resolves to nothing there and CollectFrom
  // reports it.
  if (names[0] == ".") {
    object = root;
  } else {
    for (const json* top : tops)
      if (top->value("name", "") == names[0]) object = top;
  }
  // Goes down one name at a time. The first name not found makes `object` null, which ends the
  // loop and becomes the result.
  for (std::size_t i = 1; object && i < names.size(); ++i) object = Child(*object, names[i]);
  return object;
}

// Takes the font size and box of the object's first Text component, or nothing when it has none.
std::optional<Caption> TextBox(const json& object, const std::string& reference, const std::string& identifier) {
  for (const json& component : object.value("components", json::array())) {
    if (component.value("type", "") != "Text") continue;
    // A Text that writes no size gets a 0 by 0 box, so a caption in it fails the fit instead of
    // being passed over.
    const json size = component.value("size", json::array({0, 0}));
    return Caption{reference, identifier, component.value("fontSize", 28), size[0].get<int>(), size[1].get<int>()};
  }
  return std::nullopt;
}

void CollectFrom(const json& object, const std::vector<const json*>& tops, const json* root,
                 std::vector<Caption>& captions) {
  // A label that names its identifier on itself.
  for (const json& component : object.value("components", json::array())) {
    // Only a Text's own "textId" counts; a field of that name on another component is ignored.
    const std::string textId = component.value("type", "") == "Text" ? component.value("textId", "") : "";
    if (textId.empty()) continue;
    if (auto caption = TextBox(object, object.value("name", ""), textId)) captions.push_back(*caption);
  }
  for (const json& component : object.value("components", json::array())) {
    const auto binding = Bindings().find(component.value("type", ""));
    if (binding == Bindings().end()) continue;
    for (const auto& [field, identifier] : binding->second) {
      // A component may leave some of its fields out; only those the file writes are followed.
      if (!component.contains(field)) continue;
      // An array field puts its identifier on every widget of it.
      const json references = component[field].is_array() ? component[field] : json::array({component[field]});
      for (const json& each : references) {
        const std::string reference = each.get<std::string>();
        // A reference that finds no object, or an object without a Text, is a failure but does not
        // stop the walk, so one run lists all the bad references.
        const json* target = Resolve(tops, root, reference);
        const auto caption = target ? TextBox(*target, reference, identifier) : std::nullopt;
        if (caption)
          captions.push_back(*caption);
        else
          ADD_FAILURE() << reference << " names no Text";
      }
    }
  }
  // `tops` and `root` go down unchanged, because references are resolved from the file's root and
  // not from the component that holds them.
  for (const json& child : object.value("children", json::array())) CollectFrom(child, tops, root, captions);
}

// The captions bound by a scene (its "objects") or by a prefab (one object).
std::vector<Caption> BoundCaptions(const json& file) {
  std::vector<const json*> tops;
  std::vector<Caption> captions;
  if (file.contains("objects")) {
    // All top objects are gathered before the walk starts, since a component under one may refer
    // to a widget under another.
    for (const json& top : file["objects"]) tops.push_back(&top);
    for (const json* top : tops) CollectFrom(*top, tops, nullptr, captions);
  } else {
    // `tops` stays empty for a prefab, so only references that start with "@./" can be resolved in
    // it.
    CollectFrom(file, tops, &file, captions);
  }
  return captions;
}

class CaptionFit : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The path stays local until TTF_Init has succeeded. TearDown runs after a skip or a failed
    // SetUp too, and takes a non-empty member fontPath as the sign that TTF_Quit is due.
    const std::string fontPath = sdl::FindFont(dataDir);
    if (fontPath.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    this->fontPath = fontPath;
    for (const auto& language : Localization::Languages()) {
      TextTable table;
      std::string error;
      ASSERT_TRUE(Localization::ReadTable(dataDir, language.language, table, error)) << error;
      tables.push_back({language, table});
    }
  }
  void TearDown() override {
    // Fonts have to be closed while the library is still initialised, so this comes before
    // TTF_Quit.
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    if (!fontPath.empty()) TTF_Quit();
  }

  TTF_Font* Font(int size) {
    // A new size inserts a null entry, and the reference lets the opened font be stored in it.
    // Each size is thus opened once per test, and a failed open returns null for the caller to
    // check.
    auto& font = fonts[size];
    if (!font) font = TTF_OpenFont(fontPath.c_str(), size);
    return font;
  }

  const std::string dataDir = std::string(EK_SOURCE_DIR) + "/data";
  std::string fontPath;
  std::vector<std::pair<LanguageInfo, TextTable>> tables;
  std::map<int, TTF_Font*> fonts;
};

TEST_P(CaptionFit, EveryBoundCaptionFitsItsBoxInEveryLanguage) {
  // The parsed file is a temporary that is gone after this statement; the captions own their data,
  // so they can be used below.
  const std::vector<Caption> captions = BoundCaptions(ReadJson(GetParam()));
  ASSERT_FALSE(captions.empty()) << GetParam() << " binds no caption";
  for (const Caption& caption : captions) {
    TTF_Font* font = Font(caption.fontSize);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const auto& [language, table] : tables) {
      const auto text = caption.identifier.empty() ? std::string(language.name) : table.at(caption.identifier);
      int width = 0, height = 0;
      // Measures the text as a single unwrapped line. In a box of 200 by 40, a text measured at
      // 210 by 33 fails on its width alone. The two checks below do not stop the loop, so the
      // other languages are still measured.
      ASSERT_EQ(TTF_SizeUTF8(font, text.c_str(), &width, &height), 0) << TTF_GetError();
      EXPECT_LE(width, caption.width) << caption.reference << " in " << language.code << ": \"" << text << "\"";
      EXPECT_LE(height, caption.height) << caption.reference << " in " << language.code << ": \"" << text << "\"";
    }
  }
}

// How many lines `text` takes in a box `width` wide, broken at spaces as texts are drawn.
int LinesAt(TTF_Font* font, const std::string& text, int width) {
  int lines = 1, w = 0, h = 0;
  std::string line;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::string longer = line.empty() ? word : line + " " + word;
    TTF_SizeUTF8(font, longer.c_str(), &w, &h);
    if (!line.empty() && w > width) {
      ++lines;
      line = word;
    } else {
      line = longer;
    }
  }
  return lines;
}

// The interstitial card: its texts keep inside the panel's drawn frame with a margin, and in
// every language their lines (wrapped to the box) fit the box's height.
TEST_F(CaptionFit, TheAdvertCardsTextsStayInsideItsFrameInEveryLanguage) {
  constexpr float kFrame = 12 * 4;  // the panel's 12-pixel border, drawn at its largest scale
  constexpr float kMargin = 8;
  TestWorld w;
  w.Begin();
  GameObject& card = BuildAdvertCard(*w.scene, w.engine.adverts);
  const ScreenRect panel = WidgetRect(*card.transform().Find("Card")->gameObject().GetComponent<Image>());
  const ScreenRect inside{panel.x + kFrame + kMargin, panel.y + kFrame + kMargin, panel.w - 2 * (kFrame + kMargin),
                          panel.h - 2 * (kFrame + kMargin)};
  for (Text* text : card.transform().Find("Card")->gameObject().GetComponentsInChildren<Text>()) {
    const ScreenRect box = WidgetRect(*text);
    const std::string name = text->gameObject().name();
    EXPECT_GE(box.x, inside.x) << name;
    EXPECT_LE(box.x + box.w, inside.x + inside.w) << name;
    EXPECT_GE(box.y, inside.y) << name;
    EXPECT_LE(box.y + box.h, inside.y + inside.h) << name;
    TTF_Font* font = Font(text->fontSize());
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const auto& [language, table] : tables) {
      const std::string shown = text->textId().empty() ? text->text() : table.at(text->textId());
      const int lines = LinesAt(font, shown, static_cast<int>(box.w));
      EXPECT_LE(lines * TTF_FontLineSkip(font), box.h) << name << " in " << language.code << ": \"" << shown << "\"";
    }
  }
}

// Every Text of `object` and below that names one of `identifiers`.
void CollectNamed(const json& object, const std::vector<std::string>& identifiers, std::vector<Caption>& captions) {
  for (const json& component : object.value("components", json::array())) {
    const std::string textId = component.value("type", "") == "Text" ? component.value("textId", "") : "";
    if (std::find(identifiers.begin(), identifiers.end(), textId) == identifiers.end()) continue;
    if (auto caption = TextBox(object, object.value("name", ""), textId)) captions.push_back(*caption);
  }
  for (const json& child : object.value("children", json::array())) CollectNamed(child, identifiers, captions);
}

// The story's last page on the tower's roof, on the ember catching and on the one already lit:
// read at a size a phone shows well, and in every language its lines, wrapped, fit the box.
TEST_F(CaptionFit, TheTowersClosingWordsAreLargeAndFitTheirBoxInEveryLanguage) {
  constexpr int kReadableFontSize = 22;
  std::vector<Caption> captions;
  const json tower = ReadJson("scenes/tower.json");
  for (const json& top : tower["objects"]) CollectNamed(top, {"TheEndID", "EpilogueID"}, captions);
  ASSERT_EQ(captions.size(), 4u) << "the title and the words, on both embers";
  for (const Caption& caption : captions) {
    EXPECT_GE(caption.fontSize, kReadableFontSize) << caption.reference;
    TTF_Font* font = Font(caption.fontSize);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const auto& [language, table] : tables) {
      const std::string& shown = table.at(caption.identifier);
      const int lines = LinesAt(font, shown, caption.width);
      EXPECT_LE(lines * TTF_FontLineSkip(font), caption.height)
          << caption.reference << " in " << language.code << ": \"" << shown << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MenuHudAndVillage, CaptionFit,
                         ::testing::Values("scenes/menu.json", "prefabs/hud.json", "scenes/village.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, so the path
                           // itself cannot serve. Any file that is neither menu nor hud is called
                           // "Village"; another file in the list needs a name of its own here,
                           // since names must be unique.
                           const std::string file = info.param;
                           if (file.find("menu") != std::string::npos) return std::string("Menu");
                           return std::string(file.find("hud") != std::string::npos ? "Hud" : "Village");
                         });

}  // namespace
}  // namespace ek::test
