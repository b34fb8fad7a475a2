#pragma once
// What `play` and `run` share before a scene starts: the build order of a data folder and the
// scene asked for, checked with one wording for both, and where the player's saved game lives.
#include <memory>
#include <string>

namespace ek {

class DataSceneSource;

// The scenes of `dataDir`, when `scene` is one of them; null with `error` set otherwise
// ("no scene with build index 9 (the build order has 6 scenes: 0 to 5)").
std::unique_ptr<DataSceneSource> OpenScenes(const std::string& dataDir, int scene, std::string* error);

// Whether a file can be written at `path`: tried at once, so a run never plays for minutes to
// fail at its end. A file made only to try is removed again. False with `error` set.
bool CanWriteFile(const std::string& path, std::string* error);

// The player's store in the user's data folder. A store left by earlier builds in a folder
// nested twice (".../Emberknight/Emberknight/prefs.db") is moved up to it first, with its log.
std::string PlayerPrefsPath();
// The same move, for the store `path` that the game uses now.
void MoveNestedStoreUp(const std::string& path);

}  // namespace ek
