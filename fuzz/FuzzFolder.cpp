/*
 * Splits one text into a scene and named prefab sections, line by line, and joins them back. Both
 * directions rely on the section mark standing at the start of a line.
 */
#include "fuzz/FuzzFolder.h"

#include <algorithm>
#include <cctype>

namespace ek::fuzz {

bool IsPrefabName(std::string_view path) {
  constexpr std::string_view kFolder = "prefabs/", kExtension = ".json";
  constexpr std::size_t kLongestName = 40;
  // The length test comes first because the later subtraction is unsigned and would wrap on a
  // short path. Folder and extension take 13 characters, so "prefabs/a.json" with 14 is the
  // shortest length that passes.
  if (path.size() <= kFolder.size() + kExtension.size() || path.substr(0, kFolder.size()) != kFolder ||
      path.substr(path.size() - kExtension.size()) != kExtension)
    return false;
  const std::string_view name = path.substr(kFolder.size(), path.size() - kFolder.size() - kExtension.size());
  // With no slash or dot allowed in the name, a path cannot climb out of the prefabs folder.
  return name.size() <= kLongestName && std::all_of(name.begin(), name.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

FuzzFolder SplitFolder(std::string_view input) {
  FuzzFolder folder;
  constexpr std::ptrdiff_t kScene = -1, kDropped = -2;
  // An index stays valid when emplace_back moves the pairs; a pointer to the text would not.
  std::ptrdiff_t section = kScene;  // an index into folder.prefabs, or one of the above
  auto text = [&]() -> std::string* {
    if (section == kScene) return &folder.scene;
    if (section == kDropped) return nullptr;
    return &folder.prefabs[static_cast<std::size_t>(section)].second;
  };
  std::size_t at = 0;
  while (at <= input.size()) {
    const std::size_t end = std::min(input.find('\n', at), input.size());
    const std::string_view line = input.substr(at, end - at);
    if (line.substr(0, kSectionMark.size()) == kSectionMark) {
      const std::string_view name = line.substr(kSectionMark.size());
      // Lines after a refused mark are discarded until an accepted one.
      section = kDropped;
      if (IsPrefabName(name) && folder.prefabs.size() < kMaxPrefabs) {
        folder.prefabs.emplace_back(std::string(name), std::string());
        section = static_cast<std::ptrdiff_t>(folder.prefabs.size()) - 1;
      }
    } else if (std::string* into = text()) {
      into->append(line);
      // The last line gets no newline the input did not have.
      if (end < input.size()) into->push_back('\n');
    }
    at = end + 1;
  }
  return folder;
}

std::string JoinFolder(const FuzzFolder& folder) {
  std::string text = folder.scene;
  for (const auto& [path, content] : folder.prefabs) {
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += std::string(kSectionMark) + path + "\n" + content;
  }
  return text;
}

}  // namespace ek::fuzz
