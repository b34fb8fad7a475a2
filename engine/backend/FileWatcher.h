#pragma once
// FileWatcher: tells which files under a folder were saved, created, moved in or removed since
// it was last asked. On Linux it hears the kernel's notifications (inotify) for the folder
// and every folder under it, new ones included; elsewhere it compares modification times,
// looking at most twice a second. The browser build has none (Open gives null).
//
//   auto watcher = FileWatcher::Open("data", &error);
//   for (const std::string& path : watcher->Changed()) ...   // "maps/forest.tmx", never blocks
#include <memory>
#include <string>
#include <vector>

namespace ek {

class FileWatcher {
 public:
  virtual ~FileWatcher() = default;
  // Null with `error` set when the folder cannot be watched.
  static std::unique_ptr<FileWatcher> Open(const std::string& folder, std::string* error);
  // Paths relative to the folder, with '/' between names, each once, sorted.
  virtual std::vector<std::string> Changed() = 0;
};

}  // namespace ek
