/*
 * Settles file system questions before play begins, reporting a refusal as text in `error`.
 * OpenScenes and CanWriteFile write through that pointer unchecked, so it must not be null.
 * PlayerPrefsPath moves an older store into place before it returns the path, so call it before
 * opening the store.
 */
#include "app/Startup.h"

#include <filesystem>
#include <fstream>

#include "engine/data/DataSceneSource.h"
#include "engine/sdl/SdlApp.h"

namespace ek {

namespace fs = std::filesystem;

std::unique_ptr<DataSceneSource> OpenScenes(const std::string& dataDir, int scene, std::string* error) {
  std::string problem;
  auto source = std::make_unique<DataSceneSource>(dataDir, &problem);
  if (!problem.empty()) {
    *error = "the data folder " + dataDir + " has no usable build order: " + problem;
    return nullptr;
  }
  // Zero and one have their own wording, as the general form would read "0 to -1" or "0 to 0".
  const int count = source->SceneCount();
  if (scene < 0 || scene >= count) {
    *error = "no scene with build index " + std::to_string(scene) + " (the build order has " + std::to_string(count) +
             (count == 1 ? " scene: 0)" : count == 0 ? " scenes)" : " scenes: 0 to " + std::to_string(count - 1) + ")");
    return nullptr;
  }
  return source;
}

bool CanWriteFile(const std::string& path, std::string* error) {
  // A bare name such as "run.txt" has an empty parent path; made absolute, its parent is the
  // working folder.
  const auto folder = fs::absolute(path).parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    *error = "no folder " + folder.string() + " to save " + path + " in";
    return false;
  }
  // Asked before the open below, which creates a missing file. Append mode leaves an existing
  // file's contents alone, and the temporary stream is closed before the removal.
  const bool existed = fs::exists(path, ec);
  const bool writable = static_cast<bool>(std::ofstream(path, std::ios::binary | std::ios::app));
  if (!existed) fs::remove(path, ec);
  if (!writable) *error = "cannot write " + path;
  return writable;
}

void MoveNestedStoreUp(const std::string& path) {
  const fs::path store(path);
  // For "saves/Game/prefs.db" this gives "saves/Game/Game/prefs.db".
  const fs::path nested = store.parent_path() / store.parent_path().filename() / store.filename();
  std::error_code ec;
  // A store already at the new place wins and is not overwritten.
  if (store.parent_path().empty() || fs::exists(store, ec) || !fs::is_regular_file(nested, ec)) return;
  fs::rename(nested, store, ec);
  if (ec) return;  // the old place keeps working as it was: nothing is lost
  // SQLite finds these side files by the database's name, so they must be renamed along with it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    const fs::path companion = nested.string() + suffix;
    if (fs::exists(companion, ignored)) fs::rename(companion, store.string() + suffix, ignored);
  }
  std::error_code ignored;
  fs::remove(nested.parent_path(), ignored);  // only when it is empty now
}

std::string PlayerPrefsPath() {
  std::string path = sdl::DefaultPrefsPath();
  MoveNestedStoreUp(path);
  return path;
}

}  // namespace ek
