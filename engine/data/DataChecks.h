#pragma once
// Checks of data files that the level loader does not read itself (Tiled maps, animation
// controllers...). The subsystem that reads a kind of file registers its check for a folder
// of the data folder and an extension; `emberknight check` runs it on every such file. A
// file with no registered check must at least be valid JSON.
#include <functional>
#include <string>
#include <vector>

namespace ek {

// Appends one message per problem of `path` (relative to `dataDir`).
using DataCheck = std::function<void(const std::string& dataDir, const std::string& path,
                                     std::vector<std::string>& errors)>;

void RegisterDataCheck(std::string folder, std::string extension, DataCheck check);

// A check of a component's text field that names a data file (a TileMap's "map"): the scene
// loader runs it on every value level data gives, so a scene naming a broken file is
// refused. Returns the problem, "" for none.
using FieldCheck = std::function<std::string(const std::string& dataDir, const std::string& value)>;
void RegisterFieldCheck(std::string type, std::string field, FieldCheck check);
const FieldCheck* FindFieldCheck(const std::string& type, const std::string& field);
// The check for a file of `folder` ending in `extension`; null when none is registered.
const DataCheck* FindDataCheck(const std::string& folder, const std::string& extension);

}  // namespace ek
