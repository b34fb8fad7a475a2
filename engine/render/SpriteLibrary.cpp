/*
 * Turns atlas JSON files into a map of named frames plus a list of image paths that those frames
 * point into by index. Loading a folder runs the single-atlas load on its files in sorted order
 * and collects a message for each one that fails. Within an atlas the image gets its index first,
 * then the frames are checked and stored one at a time.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace ek {

namespace {

using nlohmann::json;

bool ReadFrame(const std::string& name, const json& f, SpriteFrame& out, std::string* error) {
  // Tested before any get<int>(), which throws on a value that is not a number.
  if (!f.is_object() || !f.contains("x") || !f.contains("y") || !f.contains("w") || !f.contains("h") ||
      !f["x"].is_number() || !f["y"].is_number() || !f["w"].is_number() || !f["h"].is_number()) {
    *error = "frame \"" + name + "\" needs numbers x, y, w and h";
    return false;
  }
  out.x = f["x"].get<int>();
  out.y = f["y"].get<int>();
  out.w = f["w"].get<int>();
  out.h = f["h"].get<int>();
  if (out.w <= 0 || out.h <= 0) {
    *error = "frame \"" + name + "\" has an empty size";
    return false;
  }
  if (auto p = f.find("pivot"); p != f.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() &&
                                (*p)[1].is_number())
    out.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
  // Entries that are not numbers leave their side at 0, and negative ones are raised to 0.
  if (auto b = f.find("border"); b != f.end() && b->is_array() && b->size() == 4)
    for (int i = 0; i < 4; ++i)
      if ((*b)[i].is_number()) out.border[i] = std::max(0, (*b)[i].get<int>());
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
  std::sort(files.begin(), files.end());  // the same order on every machine
  for (const auto& file : files) {
    std::string error;
    if (!LoadAtlas(file.string(), &error)) _errors.push_back(error);
  }
}

bool SpriteLibrary::LoadAtlas(const std::string& jsonPath, std::string* error) {
  std::string message;
  std::ifstream in(jsonPath);
  // The false turns parse exceptions off: bad text gives a discarded value, tested below.
  json doc = json::parse(in, nullptr, false);
  if (!in && !in.eof()) message = "cannot read";
  else if (doc.is_discarded()) message = "is not valid JSON";
  else if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string())
    message = "needs an \"image\" file name";
  else if (!doc.contains("frames") || !doc["frames"].is_object())
    message = "needs a \"frames\" object";
  if (message.empty()) {
    const float ppu = doc.value("pixelsPerUnit", 16.0f);
    const auto imagePath = std::filesystem::path(jsonPath).parent_path() / doc["image"].get<std::string>();
    const int image = ImageIndex(imagePath.string());
    for (const auto& [name, f] : doc["frames"].items()) {
      SpriteFrame frame;
      frame.image = image;
      // worldSize() divides by this, so zero or less falls back to 16; at 16 a frame 24 pixels
      // wide is 1.5 units.
      frame.pixelsPerUnit = ppu > 0 ? ppu : 16;
      if (!ReadFrame(name, f, frame, &message)) break;
      // A name seen before is overwritten, so the atlas loaded later wins.
      _frames[name] = frame;
    }
  }
  if (message.empty()) return true;
  if (error) *error = "sprite atlas " + jsonPath + ": " + message;
  return false;
}

const SpriteFrame* SpriteLibrary::Find(std::string_view name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : &it->second;
}

// A path used with two transparent colours gets two indices. Both lists grow together, so one
// index reads both.
int SpriteLibrary::ImageIndex(const std::string& path, const std::string& transparent) {
  for (std::size_t i = 0; i < _images.size(); ++i)
    if (_images[i] == path && _transparent[i] == transparent) return static_cast<int>(i);
  _images.push_back(path);
  _transparent.push_back(transparent);
  return static_cast<int>(_images.size()) - 1;
}

}  // namespace ek
