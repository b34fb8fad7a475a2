/*
 * Checks a data folder by loading or parsing its files and gathering what goes wrong as lines of
 * text in one shared list. CheckData goes through the build order, scenes, prefabs, animation
 * controllers, maps, sprites and text tables in turn, and one bad file does not stop the others
 * from being checked. Only at the end is the list printed, without repeats, and turned into an
 * exit code. Both the `check` command and HotReload rely on that code.
 */
#include "app/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

#include "app/LevelRules.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/DataChecks.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/LevelJson.h"
#include "game/localization/TextId.h"

namespace ek {

namespace fs = std::filesystem;

namespace {

// The files of `folder` ending in `extension`, as paths relative to the data folder, sorted.
std::vector<std::string> FilesOf(const std::string& dataDir, const std::string& folder, const std::string& extension) {
  std::vector<std::string> files;
  std::error_code ec;
  const fs::path root = fs::path(dataDir) / folder;
  // A folder that does not exist gives an empty list, not a problem, so a data folder may lack any
  // of them.
  if (!fs::is_directory(root, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == extension)
      files.push_back(fs::relative(it->path(), dataDir, ec).generic_string());
  }
  // Directory iteration has no promised order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// Only proves that the file can be read and parsed: the tree is dropped, and what ParseJson finds
// lands in `errors`.
void CheckJsonParses(const std::string& dataDir, const std::string& path, std::vector<std::string>& errors) {
  std::string text, error;
  if (!level::ReadLevelFile((fs::path(dataDir) / path).string(), text, error)) {
    errors.push_back(path + ": " + error);
    return;
  }
  level::JsonTree tree;
  level::ParseJson(text, path, tree, errors);
}

void CheckOther(const std::string& dataDir, const std::string& folder, const std::string& extension,
                std::vector<std::string>& errors, int& files) {
  for (const auto& path : FilesOf(dataDir, folder, extension)) {
    ++files;
    // A check registered for this folder and extension wins. Otherwise the JSON formats are at
    // least parsed, while another kind, such as .tmx, is just counted.
    if (const DataCheck* check = FindDataCheck(folder, extension)) (*check)(dataDir, path, errors);
    else if (extension == ".json" || extension == ".tmj") CheckJsonParses(dataDir, path, errors);
  }
}

// Whether another problem ends with this one: the same, told where the file is used.
bool ToldWhereUsed(const std::string& problem, const std::vector<std::string>& all) {
  return std::any_of(all.begin(), all.end(), [&](const std::string& other) {
    // For the problem "a: bad" (6 characters), "s: a: bad" (9) qualifies: it is longer than 8, its
    // last 6 characters match, and the 2 before them are ": ". The length test comes first because
    // the subtractions are unsigned and would wrap for a shorter string. It also keeps equal
    // strings from hiding each other.
    return other.size() > problem.size() + 2 && other.compare(other.size() - problem.size(), problem.size(), problem) == 0 &&
           other.compare(other.size() - problem.size() - 2, 2, ": ") == 0;
  });
}

}  // namespace

int CheckData(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    err << "check: no data folder at " << dataDir << "\n";
    return 2;
  }
  std::vector<std::string> errors;
  std::vector<std::string> buildOrder;
  std::string error;
  // An unreadable build order is one more problem in the list; the files found on disk are still
  // checked.
  if (!DataSceneSource::ReadBuildOrder(dataDir, buildOrder, error)) errors.push_back(error);

  LevelLoader loader(dataDir);
  // The union of the build order and the folder: a listed scene is tried even if its file is
  // missing, and a file nobody listed is checked too. The set loads each name once.
  std::set<std::string> scenes(buildOrder.begin(), buildOrder.end());
  for (const auto& s : FilesOf(dataDir, "scenes", ".json")) scenes.insert(s);
  for (const auto& s : scenes) {
    auto def = loader.LoadScene(s, errors);
    if (!def) continue;
    const auto at = std::find(buildOrder.begin(), buildOrder.end(), s);
    // The position in the build order, so the third entry has index 2; -1 marks a scene that is
    // not listed.
    const int index = at == buildOrder.end() ? -1 : static_cast<int>(at - buildOrder.begin());
    CheckLevelRules(*def, index, static_cast<int>(buildOrder.size()), level::BaseName(dataDir), errors);
  }
  const auto prefabs = FilesOf(dataDir, "prefabs", ".json");
  for (const auto& p : prefabs) loader.LoadPrefab(p, errors);

  int others = 0;
  for (const auto& a : FilesOf(dataDir, "animations", ".json")) {
    ++others;
    ValidateController(dataDir, a, errors);
  }
  CheckOther(dataDir, "maps", ".tmj", errors, others);
  CheckOther(dataDir, "maps", ".tmx", errors, others);
  CheckOther(dataDir, "sprites", ".json", errors, others);
  // The text tables are checked as a set: each language's file, against the identifiers.
  others += static_cast<int>(FilesOf(dataDir, "texts", ".json").size());
  CheckTextTables(dataDir, errors);

  // A prefab used by several scenes reports its problems once, and a file's problem told
  // where the file is used is not told again on its own.
  std::set<std::string> printed;
  for (const auto& e : errors)
    if (!ToldWhereUsed(e, errors) && printed.insert(e).second) out << e << "\n";
  // A problem is only hidden by a longer one, so the longest is always printed: when `errors`
  // holds anything, `printed` does too, and the result is 1. The count is of printed lines, not of
  // everything gathered.
  if (!printed.empty()) {
    err << "check: " << printed.size() << " problem" << (printed.size() == 1 ? "" : "s") << "\n";
    return 1;
  }
  out << "check: " << scenes.size() << " scenes, " << prefabs.size() << " prefabs, " << others
      << " other files: no problems\n";
  return 0;
}

}  // namespace ek
