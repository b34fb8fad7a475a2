#include "engine/base/DataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/JsonTree.h"

namespace ek::level {

bool ReadLevelFile(const std::string& fullPath, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fullPath, ec)) {
    // A link to a device or a pipe would never end, or never come: only plain files are read.
    const bool there = std::filesystem::exists(fullPath, ec);
    error = there ? fullPath + " is not a regular file" : "cannot open " + fullPath;
    return false;
  }
  const auto size = std::filesystem::file_size(fullPath, ec);
  if (!ec && size > kMaxFileBytes) {
    error = fullPath + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
            " a level file may have";
    return false;
  }
  std::ifstream in(fullPath, std::ios::binary);
  if (ec || !in) {
    error = "cannot open " + fullPath;
    return false;
  }
  text.assign(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A file that grew while it was read is still held to the limit.
  if (in.peek() != std::ifstream::traits_type::eof()) {
    error = fullPath + " changed while it was read";
    return false;
  }
  return true;
}

std::string NestingProblem(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        // The parse stops where the scan did, and names the keys around the place.
        JsonTree tree;
        if (!tree.Parse(text, maxDepth) && tree.failure().tooDeep) return tree.failure().what;
        return "values nested deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(i + 1);
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

}  // namespace ek::level
