// Every text a shipped scene or prefab shows follows the player's language: a Text names its
// identifier, or is filled in by a component that refers to it (a binding component, a
// counter), or is marked literal because it reads the same in every language (a number, a
// sign, the game's name). A text written in one language and left there fails here, as does
// an identifier the tables do not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/AdvertCard.h"
#include "game/localization/TextId.h"

namespace ek::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kData = fs::path(EK_SOURCE_DIR) / "data";

struct ShownText {
  std::string path;  // object names from the file's root: "Canvas/SettingsPanel/MusicLabel"
  json component;
};

struct FileTexts {
  std::vector<ShownText> texts;
  std::set<std::string> referenced;  // objects whose Text some component names ("@A/B#Text")
};

std::string Join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

// Every "@...#Text" anywhere in a component's fields, as a path from the file's root; "@./X"
// in a prefab starts at its root object.
void CollectReferences(const json& value, const std::string& prefabRoot, std::set<std::string>& out) {
  if (value.is_array() || value.is_object()) {
    for (const json& item : value) CollectReferences(item, prefabRoot, out);
    return;
  }
  if (!value.is_string()) return;
  const std::string reference = value.get<std::string>();
  const std::string suffix = "#Text";
  if (reference.size() < 2 + suffix.size() || reference[0] != '@' ||
      reference.compare(reference.size() - suffix.size(), suffix.size(), suffix) != 0)
    return;
  std::string path = reference.substr(1, reference.size() - 1 - suffix.size());
  if (path.rfind("./", 0) == 0) path = prefabRoot + path.substr(1);
  out.insert(path);
}

void Walk(const json& object, const std::string& parent, const std::string& prefabRoot, FileTexts& file) {
  const std::string path = Join(parent, object.value("name", ""));
  for (const json& component : object.value("components", json::array())) {
    if (component.value("type", "") == "Text") file.texts.push_back({path, component});
    CollectReferences(component, prefabRoot, file.referenced);
  }
  for (const json& child : object.value("children", json::array())) Walk(child, path, prefabRoot, file);
}

FileTexts Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  const json root = json::parse(s.str());
  FileTexts texts;
  if (root.contains("objects")) {
    for (const json& top : root["objects"]) Walk(top, "", "", texts);
  } else {
    Walk(root, "", root.value("name", ""), texts);
  }
  return texts;
}

// A reference finds its object by its whole path or, as the loader does, by the end of it.
bool IsReferenced(const std::set<std::string>& referenced, const std::string& path) {
  for (const std::string& r : referenced)
    if (r == path || (path.size() > r.size() && path.compare(path.size() - r.size(), r.size(), r) == 0 &&
                      path[path.size() - r.size() - 1] == '/'))
      return true;
  return false;
}

bool IsIdentifier(const std::string& name) {
  for (const auto& entry : AllTextIds())
    if (name == entry.name) return true;
  return false;
}

// What is wrong with one Text of a shipped file, or "".
std::string ProblemOf(const ShownText& shown, const FileTexts& file) {
  const std::string text = shown.component.value("text", "");
  const std::string textId = shown.component.value("textId", "");
  const bool literal = shown.component.value("literal", false);
  if (!textId.empty()) {
    if (!IsIdentifier(textId)) return "names \"" + textId + "\", which is no text identifier";
    if (!text.empty()) return "names " + textId + " and also writes \"" + text + "\"";
    if (literal) return "names " + textId + " and is marked literal";
    return "";
  }
  if (literal) return text.empty() ? "is marked literal but writes nothing" : "";
  if (!text.empty()) return "writes \"" + text + "\" in one language: give it a textId, or mark it literal";
  if (!IsReferenced(file.referenced, shown.path)) return "shows nothing: no identifier and no component fills it";
  return "";
}

std::vector<fs::path> ShippedFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : fs::directory_iterator(kData / folder))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  return files;
}

TEST(LabelCoverage, EveryShippedTextFollowsTheLanguageOrIsLiteralOnPurpose) {
  const auto files = ShippedFiles();
  ASSERT_FALSE(files.empty());
  for (const fs::path& path : files) {
    const FileTexts file = Read(path);
    for (const ShownText& shown : file.texts) {
      const std::string problem = ProblemOf(shown, file);
      EXPECT_EQ(problem, "") << fs::relative(path, kData).generic_string() << ": " << shown.path;
    }
  }
}

// The rule itself, on a small file of its own: each kind of text that passes, each that fails.
TEST(LabelCoverage, TheRuleTellsEachKindOfText) {
  struct Case {
    const char* text;  // the Text component, as a file writes it
    bool referenced;   // a component names it
    const char* problem;  // the start of the problem; "" when it passes
  };
  const Case cases[] = {
      {R"({"type": "Text", "textId": "BackID"})", false, ""},
      {R"({"type": "Text", "text": "7", "literal": true})", false, ""},
      {R"({"type": "Text", "text": ""})", true, ""},
      {R"({"type": "Text", "text": "Back"})", false, "writes \"Back\""},
      {R"({"type": "Text", "text": "Back"})", true, "writes \"Back\""},
      {R"({"type": "Text", "textId": "BackId"})", false, "names \"BackId\""},
      {R"({"type": "Text", "text": "Back", "textId": "BackID"})", false, "names BackID and also"},
      {R"({"type": "Text", "text": ""})", false, "shows nothing"},
      {R"({"type": "Text", "literal": true})", false, "is marked literal but"},
  };
  for (const Case& c : cases) {
    json object = {{"name", "Canvas"},
                   {"children", json::array({{{"name", "Label"}, {"components", json::array({json::parse(c.text)})}}})}};
    if (c.referenced) object["components"] = json::array({{{"type", "Counter"}, {"_text", "@Canvas/Label#Text"}}});
    FileTexts file;
    Walk(object, "", "", file);
    ASSERT_EQ(file.texts.size(), 1u);
    const std::string problem = ProblemOf(file.texts.front(), file);
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << (c.referenced ? " (referenced)" : "") << ": " << problem;
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(problem, "") << c.text;
    }
  }
}

TEST(LabelCoverage, TheAdvertCardNamesIdentifiersTheTablesKnow) {
  for (const char* identifier : kAdvertCardTextIds) EXPECT_TRUE(IsIdentifier(identifier)) << identifier;
}

}  // namespace
}  // namespace ek::test
