#pragma once
// A data folder of its own for a test, removed afterwards.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace ek::test {

class TempData {
 public:
  TempData() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("ek-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempData() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  TempData(const TempData&) = delete;
  TempData& operator=(const TempData&) = delete;

  // Writes `text` to `relPath` inside the folder, making folders as needed.
  void Write(const std::string& relPath, const std::string& text) const {
    const auto path = dir / relPath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Path(const std::string& relPath = "") const { return (dir / relPath).string(); }

  std::filesystem::path dir;
};

}  // namespace ek::test
