/*
 * Reports changed files under a folder in one of two ways. On Linux a watcher drains kernel events
 * and maps each one's watch number back to a folder path; otherwise, or when that watcher cannot
 * start, a snapshot of modification times is compared with the one before. Both answer with sorted
 * paths relative to the root, and each call reports only what came since the last.
 */
#include "engine/backend/FileWatcher.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace ek {

namespace fs = std::filesystem;

namespace {

std::string Relative(const fs::path& path, const fs::path& root) {
  // With an error code these filesystem calls report failure instead of throwing.
  std::error_code ec;
  return fs::relative(path, root, ec).generic_string();
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

class NotifiedWatcher : public FileWatcher {
 public:
  explicit NotifiedWatcher(fs::path root) : _root(std::move(root)) {}
  ~NotifiedWatcher() override {
    if (_fd >= 0) close(_fd);
  }

  bool Start(std::string* error) {
    // Non-blocking, so the read loop in Changed ends when the queue is empty instead of stalling
    // the caller.
    _fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_fd < 0) {
      *error = std::string("cannot watch files: ") + std::strerror(errno);
      return false;
    }
    if (!Watch(_root)) {
      *error = "cannot watch " + _root.string() + ": " + std::strerror(errno);
      return false;
    }
    std::error_code ec;
    // A watch covers only a folder's direct entries, so each subfolder needs its own.
    for (auto it = fs::recursive_directory_iterator(_root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_directory(ec)) Watch(it->path());
    return true;
  }

  std::vector<std::string> Changed() override {
    // One save can raise several events, such as create and then close; the set merges those
    // drained in one call and sorts them.
    std::set<std::string> changed;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      const ssize_t n = read(_fd, buffer, sizeof buffer);
      if (n <= 0) break;  // EAGAIN: nothing more for now
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        // Records vary in length: a 16-byte header with len 16 puts the next at 32. Stepping on
        // before the checks below lets them skip a record without looping on it forever.
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        const auto folder = _folders.find(e->wd);
        // An event without a name concerns the watched folder itself, not an entry in it.
        if (folder == _folders.end() || e->len == 0) continue;
        const fs::path path = folder->second / e->name;
        if (e->mask & IN_ISDIR) {
          if (e->mask & (IN_CREATE | IN_MOVED_TO)) Watch(path);  // a new folder: its files count too
          continue;
        }
        changed.insert(Relative(path, _root));
      }
    }
    return {changed.begin(), changed.end()};
  }

 private:
  bool Watch(const fs::path& folder) {
    // Saved in place (close after writing), or written aside and moved over (most editors).
    const int wd = inotify_add_watch(_fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE);
    if (wd < 0) return false;
    _folders[wd] = folder;
    return true;
  }

  fs::path _root;
  int _fd = -1;
  std::map<int, fs::path> _folders;
};

#endif

// Where the system tells nothing: modification times compared, twice a second at most.
class PollingWatcher : public FileWatcher {
 public:
  // The first scan is the baseline, so files already there are not reported as new.
  explicit PollingWatcher(fs::path root) : _root(std::move(root)) { _seen = Scan(); }

  std::vector<std::string> Changed() override {
    const auto now = std::chrono::steady_clock::now();
    // Returning before _lastScan is set keeps frequent calls from putting the next scan off.
    if (now - _lastScan < std::chrono::milliseconds(500)) return {};
    _lastScan = now;
    auto current = Scan();
    std::vector<std::string> changed;
    // Any difference in time counts, so a file replaced by an older copy is reported too.
    for (const auto& [path, time] : current)
      if (auto it = _seen.find(path); it == _seen.end() || it->second != time) changed.push_back(path);
    // Paths only in the old snapshot were removed; the loop above cannot have added them, so none
    // appears twice.
    for (const auto& [path, time] : _seen)
      if (!current.count(path)) changed.push_back(path);
    _seen = std::move(current);
    std::sort(changed.begin(), changed.end());
    return changed;
  }

 private:
  std::map<std::string, fs::file_time_type> Scan() const {
    std::map<std::string, fs::file_time_type> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(_root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file(ec)) files[Relative(it->path(), _root)] = it->last_write_time(ec);
    return files;
  }

  fs::path _root;
  std::map<std::string, fs::file_time_type> _seen;
  std::chrono::steady_clock::time_point _lastScan{};
};

}  // namespace

std::unique_ptr<FileWatcher> FileWatcher::Open(const std::string& folder, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (error) *error = "no folder " + folder + " to watch";
    return nullptr;
  }
#if defined(__EMSCRIPTEN__)
  if (error) *error = "the browser build watches no files";
  return nullptr;
#elif defined(__linux__)
  auto watcher = std::make_unique<NotifiedWatcher>(fs::path(folder));
  std::string problem;
  // Start writes its message without a null check, hence the local string; the caller's error
  // stays untouched when polling takes over.
  if (watcher->Start(&problem)) return watcher;
  (void)problem;  // too many watches, say: looking at the times still serves
  return std::make_unique<PollingWatcher>(fs::path(folder));
#else
  return std::make_unique<PollingWatcher>(fs::path(folder));
#endif
}

}  // namespace ek
