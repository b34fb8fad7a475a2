/*
 * Turns atlas JSON files into named frames that refer by index to a shared list of image paths;
 * the pictures themselves are not opened here. LoadFolder passes its files one by one to
 * LoadAtlas, which checks the document as a whole and then converts its frames through ReadFrame
 * and Pixels. Problems travel back as message text, where an empty string means success, and
 * LoadFolder collects them in _errors. The data check at the end runs LoadAtlas on a throwaway
 * library.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/LevelLimits.h"
#include "engine/data/DataChecks.h"
#include "engine/data/LevelJson.h"

namespace ek {

namespace {

using nlohmann::json;

// The text of an atlas, held to the limits of every data file; "" when it reads, else why not.
std::string ReadAtlasText(const std::string& path, std::string& text) {
  std::string problem;
  if (!level::ReadLevelFile(path, text, problem)) return "cannot read: " + problem;
  return level::NestingProblem(text);
}

// A number of pixels of the atlas picture: a whole number from 0 to the largest side.
bool Pixels(const json& j, int& out) {
  // The range is tested on the double because casting one that int cannot hold is undefined. A
  // fraction is cut off: 12.7 gives 12.
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || v < 0 || v > level::kMaxPictureSide) return false;
  out = static_cast<int>(v);
  return true;
}

// Expects `image` and `pixelsPerUnit` to be set by the caller and `error` to be non-null. After
// false, `out` may be half filled and must be dropped.
bool ReadFrame(const std::string& name, const json& f, SpriteFrame& out, std::string* error) {
  const std::string range = " from 0 to " + std::to_string(level::kMaxPictureSide);
  // Tested first, so the later messages can quote the name in full.
  if (name.size() > level::kMaxNameBytes) {
    *error = "frame \"" + name.substr(0, 40) + "...\": a name longer than the " + std::to_string(level::kMaxNameBytes) +
             " bytes allowed";
    return false;
  }
  // The contains() tests must come first: operator[] on a const json object is undefined for a
  // missing key.
  if (!f.is_object() || !f.contains("x") || !f.contains("y") || !f.contains("w") || !f.contains("h") ||
      !Pixels(f["x"], out.x) || !Pixels(f["y"], out.y) || !Pixels(f["w"], out.w) || !Pixels(f["h"], out.h)) {
    *error = "frame \"" + name + "\" needs numbers x, y, w and h" + range;
    return false;
  }
  // Pixels lets 0 through, which suits x and y but not a size.
  if (out.w <= 0 || out.h <= 0) {
    *error = "frame \"" + name + "\" has an empty size";
    return false;
  }
  // A pivot that is not a pair of numbers is ignored and the frame keeps its default centre; only
  // numbers out of range are an error.
  if (auto p = f.find("pivot"); p != f.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() &&
                                (*p)[1].is_number()) {
    const double x = (*p)[0].get<double>(), y = (*p)[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > level::kMaxFieldNumber || std::fabs(y) > level::kMaxFieldNumber) {
      *error = "frame \"" + name + "\": \"pivot\" needs numbers from -100000 to 100000";
      return false;
    }
    out.pivot = {static_cast<float>(x), static_cast<float>(y)};
  }
  if (auto b = f.find("border"); b != f.end() && b->is_array() && b->size() == 4)
    for (std::size_t i = 0; i < 4; ++i)
      if ((*b)[i].is_number() && !Pixels((*b)[i], out.border[i])) {
        *error = "frame \"" + name + "\": \"border\" needs numbers" + range;
        return false;
      }
  out.tileX = f.value("tileX", false);
  return true;
}

}  // namespace

void SpriteLibrary::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Order matters because it decides the image indices, and which atlas is read last.
  std::sort(files.begin(), files.end());  // the same order on every machine
  for (const auto& file : files) {
    std::string error;
    if (!LoadAtlas(file.string(), &error)) _errors.push_back(error);
  }
}

bool SpriteLibrary::LoadAtlas(const std::string& jsonPath, std::string* error) {
  std::string text;
  std::string message = ReadAtlasText(jsonPath, text);
  // With exceptions turned off, bad JSON comes back as a discarded value, which the chain below
  // tests before it looks at any key.
  const json doc = message.empty() ? json::parse(text, nullptr, false) : json();
  if (!message.empty()) {
    // cannot be read, or nested too deep to parse
  } else if (doc.is_discarded()) message = "is not valid JSON";
  else if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string())
    message = "needs an \"image\" file name";
  else if (!doc.contains("frames") || !doc["frames"].is_object())
    message = "needs a \"frames\" object";
  else if (doc["frames"].size() > level::kMaxAtlasFrames)
    message = std::to_string(doc["frames"].size()) + " frames, more than the " + std::to_string(level::kMaxAtlasFrames) +
              " an atlas may have";
  else if (doc.contains("pixelsPerUnit") &&
           (!doc["pixelsPerUnit"].is_number() || !std::isfinite(doc["pixelsPerUnit"].get<double>()) ||
            doc["pixelsPerUnit"].get<double>() < 0.01 || doc["pixelsPerUnit"].get<double>() > level::kMaxPictureSide))
    message = "\"pixelsPerUnit\" must be a number from 0.01 to " + std::to_string(level::kMaxPictureSide);
  if (message.empty()) {
    const float ppu = doc.value("pixelsPerUnit", 16.0f);
    // The image name is relative to the atlas's own folder: "knight.png" in data/sprites/a.json
    // becomes data/sprites/knight.png.
    const auto imagePath = std::filesystem::path(jsonPath).parent_path() / doc["image"].get<std::string>();
    const int image = ImageIndex(imagePath.string());
    for (const auto& [name, f] : doc["frames"].items()) {
      SpriteFrame frame;
      frame.image = image;
      frame.pixelsPerUnit = ppu > 0 ? ppu : 16;
      if (!ReadFrame(name, f, frame, &message)) break;
      // A name already held is overwritten, so the later atlas wins.
      _frames[name] = frame;
    }
  }
  if (message.empty()) return true;
  if (error) *error = "sprite atlas " + jsonPath + ": " + message;
  return false;
}

// Null for an unknown name. Map nodes do not move, so the pointer stays good while further atlases
// load.
const SpriteFrame* SpriteLibrary::Find(std::string_view name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : &it->second;
}

// Path and colour together form the key: in an empty library "a.png" without a colour gets 0, and
// "a.png" with "ff00ff" gets 1. Both lists grow together and nothing is removed, so an index
// handed out stays valid.
int SpriteLibrary::ImageIndex(const std::string& path, const std::string& transparent) {
  for (std::size_t i = 0; i < _images.size(); ++i)
    if (_images[i] == path && _transparent[i] == transparent) return static_cast<int>(i);
  _images.push_back(path);
  _transparent.push_back(transparent);
  return static_cast<int>(_images.size()) - 1;
}

namespace {

// `check` reads every atlas as the game does.
const bool kAtlasChecks = [] {
  // Registered as a side effect of initialising the constant. The substr drops the "sprite atlas
  // <path>: " prefix that LoadAtlas adds, since the shorter path is put in front instead; change
  // the two together.
  RegisterDataCheck("sprites", ".json", [](const std::string& dataDir, const std::string& path, std::vector<std::string>& errors) {
    SpriteLibrary library;
    std::string error;
    if (!library.LoadAtlas((std::filesystem::path(dataDir) / path).string(), &error))
      errors.push_back(path + ": " + error.substr(error.find(": ") + 2));
  });
  return true;
}();

}  // namespace

}  // namespace ek
