#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/PlayerNotice.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ek {

// Everything the game remembers between runs: case-sensitive string keys mapped to 32-bit
// integers, kept in a SQLite database in write-ahead-log mode. Each set is one statement,
// committed before it returns, so it survives a crash of the game; Flush() (on quit or when
// the game goes to the background) also makes it survive a power loss.
// Engine settings (the chosen language...) live in a table of their own that DeleteAll leaves alone.
// A file is held by one open store at a time: opening it again, in this process or another,
// waits a moment and then fails with "database is locked" in the notice (nothing is moved aside).
// Game thread only. Nothing here throws or reports failure to the caller: a database error at
// run time is logged to stderr once per kind. A write that fails (a full disk, a file taken
// away) is not lost: the value is kept in memory, every read sees it, and it is written again
// with the next write and at every Flush until the disk takes it; onNotice tells the player both
// when saving stops and when it works again.
class PreferenceStore {
public:
  // Opens (creates) the store at path; ":memory:" for an in-memory store used by tests.
  // A file that is not a valid database is moved aside to "<path>.corrupt-<unix time>" (kept,
  // never deleted) together with its journal files, `notice` receives a one-line message saying
  // so and where it went, and an empty store is opened in its place. Returns nullptr only if even
  // that fails (notice says why). notice is cleared when there is nothing to say.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path, std::string* notice = nullptr);
  // For a player's game, which never refuses to start over its save: when the file cannot be
  // used (read-only, in a folder that cannot be made or written, held by another copy of the
  // game, a full disk), the store keeps its values in memory, starting from what the file holds
  // when it can still be read, and `notice` says that progress will not be kept, and why.
  // Never null.
  static std::unique_ptr<PreferenceStore> OpenForPlayer(const std::string& path, PlayerNotice* notice);
  ~PreferenceStore(); // flushes in full

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  void SetInt(const std::string& key, int32_t value); // one statement, committed before it returns
  // Several values as one step: after a crash either all of them are kept or none is (a
  // purchase takes the coins and gives what was bought together). Later pairs win on a repeated key.
  void SetInts(const std::vector<std::pair<std::string, int32_t>>& values);
  int32_t GetInt(const std::string& key) const;        // 0 when absent
  bool HasKey(const std::string& key) const;
  void DeleteAll();                                    // every key; not the engine settings
  std::vector<std::pair<std::string, int32_t>> All() const; // sorted by key bytes, for dumps and tests
  void Flush(); // full checkpoint + fsync: the main file alone then holds every value

  // Engine settings, kept apart from the game's keys; DeleteAll never touches them.
  void SetSetting(const std::string& name, const std::string& value);
  std::string GetSetting(const std::string& name, const std::string& fallback = "") const;

  const std::string& path() const;
  // False when the values live in memory only (OpenForPlayer could not use the file).
  bool keepsProgress() const { return _keepsProgress; }
  // Values that failed to be written and wait in memory for the disk.
  bool hasUnsavedValues() const { return _unsaved.any(); }

  // Told, in a sentence for the player, when writing starts failing and when it works again.
  std::function<void(const PlayerNotice&)> onNotice;

private:
  // What failed to be written, in the order it must reach the file: a DeleteAll first, then
  // the values set after it.
  struct Unsaved {
    bool deleteAll = false;
    std::map<std::string, int32_t> values;
    std::map<std::string, std::string> settings;
    bool any() const { return deleteAll || !values.empty() || !settings.empty(); }
  };

  PreferenceStore(std::string path, sqlite3* db);
  // Open, and SQLite's result in `failureCode` when it gives no store.
  static std::unique_ptr<PreferenceStore> OpenFile(const std::string& path, PlayerNotice* notice, int* failureCode);
  static void CopyReadableValues(const std::string& path, PreferenceStore& into);
  int PrepareStatements();
  int StepWrite(sqlite3_stmt* statement);
  int WriteUnsaved();
  void KeepUnsaved(int resultCode, const char* action);
  void RetryUnsaved();
  void ReportError(const char* action, int resultCode) const;
  bool IsInMemory() const;
  void SyncFiles() const;

  std::string _path;
  sqlite3* _db;                      // owned; closed by the destructor
  sqlite3_stmt* _setInt = nullptr;   // statements are prepared once and kept for the store's life
  sqlite3_stmt* _getInt = nullptr;
  sqlite3_stmt* _hasKey = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  sqlite3_stmt* _all = nullptr;
  sqlite3_stmt* _setSetting = nullptr;
  sqlite3_stmt* _getSetting = nullptr;
  mutable std::bitset<256> _reportedErrorKinds; // primary SQLite result codes already logged
  Unsaved _unsaved;
  bool _keepsProgress = true;
};

} // namespace ek
