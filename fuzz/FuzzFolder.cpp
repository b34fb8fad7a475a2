/*
 * Turns a data folder into one text and back. SplitFolder walks the input line by line, adding to
 * the scene until a mark line names an accepted file, then to that file. IsDataFileName decides
 * which sections stay, and JoinFolder writes the same layout.
 */
#include "fuzz/FuzzFolder.h"

#include <algorithm>
#include <cctype>

namespace ek::fuzz {

namespace {

bool IsName(std::string_view name) {
  constexpr std::size_t kLongestName = 40;
  return !name.empty() && name.size() <= kLongestName && std::all_of(name.begin(), name.end(), [](char c) {
           // isalnum is undefined for negative values, which a plain char can hold.
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

}  // namespace

bool IsDataFileName(std::string_view path) {
  if (path == "build.json") return true;
  struct Kind {
    std::string_view folder;
    std::vector<std::string_view> extensions;
  };
  static const Kind kKinds[] = {{"prefabs/", {".json"}},
                                {"animations/", {".json"}},
                                {"sprites/", {".json"}},
                                {"texts/", {".json"}},
                                {"maps/", {".tmx", ".tmj", ".tsx", ".tsj", ".tx", ".tj"}}};
  for (const Kind& kind : kKinds) {
    if (path.substr(0, kind.folder.size()) != kind.folder) continue;
    const std::string_view file = path.substr(kind.folder.size());
    // The last dot splits the name, so "prefabs/a.b.json" leaves "a.b", which IsName refuses for
    // its dot; a further slash is refused the same way.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = file.substr(dot);
    return IsName(file.substr(0, dot)) &&
           std::find(kind.extensions.begin(), kind.extensions.end(), extension) != kind.extensions.end();
  }
  return false;
}

FuzzFolder SplitFolder(std::string_view input) {
  FuzzFolder folder;
  constexpr std::ptrdiff_t kScene = -1, kDropped = -2;
  std::ptrdiff_t section = kScene;  // an index into folder.files, or one of the above
  auto text = [&]() -> std::string* {
    if (section == kScene) return &folder.scene;
    if (section == kDropped) return nullptr;
    return &folder.files[static_cast<std::size_t>(section)].second;
  };
  std::size_t at = 0;
  // The bound is inclusive: after a final newline one empty line is read, which adds nothing, and
  // then at passes the size.
  while (at <= input.size()) {
    const std::size_t end = std::min(input.find('\n', at), input.size());
    const std::string_view line = input.substr(at, end - at);
    if (line.substr(0, kSectionMark.size()) == kSectionMark) {
      const std::string_view name = line.substr(kSectionMark.size());
      // Until the name is accepted the section counts as dropped, so its lines are not added to
      // the file before it.
      section = kDropped;
      if (IsDataFileName(name) && folder.files.size() < kMaxFiles) {
        folder.files.emplace_back(std::string(name), std::string());
        section = static_cast<std::ptrdiff_t>(folder.files.size()) - 1;
      }
    } else if (std::string* into = text()) {
      into->append(line);
      if (end < input.size()) into->push_back('\n');
    }
    at = end + 1;
  }
  return folder;
}

std::string JoinFolder(const FuzzFolder& folder) {
  std::string text = folder.scene;
  for (const auto& [path, content] : folder.files) {
    // SplitFolder knows a mark only at the start of a line, so content without a final newline
    // gains one here.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += std::string(kSectionMark) + path + "\n" + content;
  }
  return text;
}

}  // namespace ek::fuzz
