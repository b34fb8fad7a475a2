#include "engine/services/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ek {
namespace {

// How long Open waits for the file to be let go by whoever holds it (a game that is still
// shutting down). Short: the caller is the game thread.
constexpr int kBusyTimeoutMs = 500;

// Files SQLite keeps next to a database. A stale log or journal would be replayed into a new
// file of the same name, so they all travel with a corrupt database when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class ConnectOutcome { Ready, Corrupt, Failed };

struct Connection {
  sqlite3* db = nullptr;
  ConnectOutcome outcome = ConnectOutcome::Failed;
  std::string reason;
  int code = SQLITE_OK;                 // SQLite's result when it failed
  std::vector<std::string> setAside;    // "prefs -> prefs_unrecognised_..." for tables renamed
};

bool IsCorruption(int resultCode) {
  const int kind = resultCode & 0xff;
  return kind == SQLITE_NOTADB || kind == SQLITE_CORRUPT;
}

int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Resets a kept statement when a call is done with it, whichever way the call leaves.
class StatementUse {
public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

private:
  sqlite3_stmt* _statement;
};

// Keys are bound with their length: a key may hold any bytes, an embedded zero included.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// A value written by something else than this store may not fit; clamp rather than wrap.
int32_t ColumnInt32(sqlite3_stmt* statement, int column) {
  const int64_t value = sqlite3_column_int64(statement, column);
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// quick_check lists problems one per row after a "*** in database main ***" heading; the
// first real problem is enough to say what is wrong.
std::string FirstProblem(sqlite3_stmt* quickCheck) {
  std::string problem = ColumnText(quickCheck, 0);
  while (problem.rfind("***", 0) == 0 && sqlite3_step(quickCheck) == SQLITE_ROW) problem = ColumnText(quickCheck, 0);
  return problem;
}

// quick_check reads every page, so it finds torn or overwritten pages as well as a file that is
// no database at all. The store is small; this costs a few milliseconds once per start.
int CheckIntegrity(sqlite3* db, std::string* reason) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && ColumnText(statement, 0) == "ok") {
      rc = SQLITE_OK;
    } else if (rc == SQLITE_ROW) {
      *reason = FirstProblem(statement);
      rc = SQLITE_CORRUPT;
    }
  }
  if (rc != SQLITE_OK && reason->empty()) *reason = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc;
}

// WAL with synchronous NORMAL: a commit is a write to the log without an fsync, so it is cheap
// and survives the process dying; the fsync happens at checkpoints and in Flush.
// Every set logs a whole page, so small pages make sets and the periodic checkpoint cheaper;
// the store holds a few hundred small rows at most. Only a new file takes the page size.
int ConfigureJournal(sqlite3* db) {
  int rc = Execute(db, "PRAGMA page_size=1024");
  if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = Execute(db, "PRAGMA synchronous=NORMAL");
  return rc;
}

bool TableExists(sqlite3* db, const char* table) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
  const bool exists = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return exists;
}

// Our tables have exactly two columns, the first one the primary key.
bool HasExpectedShape(sqlite3* db, const char* table, const char* keyColumn, const char* valueColumn) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
  std::vector<std::pair<std::string, int>> columns;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    columns.emplace_back(ColumnText(statement, 0), sqlite3_column_int(statement, 1));
  }
  sqlite3_finalize(statement);
  return columns.size() == 2 && columns[0] == std::make_pair(std::string(keyColumn), 1) &&
         columns[1] == std::make_pair(std::string(valueColumn), 0);
}

// A table of ours in a shape this code does not know (an older layout, another program's table
// of the same name) is renamed, never dropped, and a fresh one takes its name.
int SetAsideUnknownTable(sqlite3* db, const char* table, std::vector<std::string>& setAside) {
  if (!TableExists(db, table)) return SQLITE_OK;
  const std::string base = std::string(table) + "_unrecognised_" + std::to_string(std::time(nullptr));
  std::string aside = base;
  for (int n = 2; TableExists(db, aside.c_str()); ++n) aside = base + "_" + std::to_string(n);
  const std::string sql = "ALTER TABLE \"" + std::string(table) + "\" RENAME TO \"" + aside + "\"";
  const int rc = Execute(db, sql.c_str());
  if (rc == SQLITE_OK) setAside.push_back("\"" + std::string(table) + "\" as \"" + aside + "\"");
  return rc;
}

int EnsureTable(sqlite3* db, const char* table, const char* keyColumn, const char* valueColumn,
                const char* createSql, std::vector<std::string>& setAside) {
  if (TableExists(db, table) && HasExpectedShape(db, table, keyColumn, valueColumn)) return SQLITE_OK;
  const int rc = SetAsideUnknownTable(db, table, setAside);
  return rc == SQLITE_OK ? Execute(db, createSql) : rc;
}

// TEXT keys with the default BINARY collation: "Coins" and "coins" are different keys.
int EnsureSchema(sqlite3* db, std::vector<std::string>& setAside) {
  int rc = Execute(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = EnsureTable(db, "prefs", "key", "value",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID", setAside);
  if (rc == SQLITE_OK) {
    rc = EnsureTable(db, "settings", "name", "value",
                     "CREATE TABLE settings(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID", setAside);
  }
  if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
  if (rc != SQLITE_OK) {
    Execute(db, "ROLLBACK");
    setAside.clear();
  }
  return rc;
}

// The game is the only user of its file, so the connection takes the lock once and keeps it:
// without a lock taken and dropped around every statement a set costs about half and a get a
// fifth, and the log index lives in memory instead of a shared file. Set before the first read,
// so no shared index is ever made.
int PrepareConnection(sqlite3* db, std::string* reason, std::vector<std::string>& setAside) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  int rc = Execute(db, "PRAGMA locking_mode=EXCLUSIVE");
  if (rc == SQLITE_OK) rc = CheckIntegrity(db, reason);
  if (rc == SQLITE_OK) rc = ConfigureJournal(db);
  if (rc == SQLITE_OK) rc = EnsureSchema(db, setAside);
  if (rc != SQLITE_OK && reason->empty()) *reason = sqlite3_errmsg(db);
  return rc;
}

Connection Connect(const std::string& path) {
  Connection connection;
  int rc = sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    rc = PrepareConnection(connection.db, &connection.reason, connection.setAside);
  } else {
    connection.reason = connection.db ? sqlite3_errmsg(connection.db) : sqlite3_errstr(rc);
  }
  if (rc == SQLITE_OK) {
    connection.outcome = ConnectOutcome::Ready;
    return connection;
  }
  connection.outcome = IsCorruption(rc) ? ConnectOutcome::Corrupt : ConnectOutcome::Failed;
  connection.code = rc;
  sqlite3_close_v2(connection.db);
  connection.db = nullptr;
  return connection;
}

std::string UnusedAsideName(const std::string& path) {
  const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string aside = base;
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(aside, ignored); ++n) aside = base + "." + std::to_string(n);
  return aside;
}

// Renames, so the bytes are kept exactly as they were for whoever wants to look at them.
bool MoveAside(const std::string& path, std::string* aside, std::string* reason) {
  *aside = UnusedAsideName(path);
  std::error_code error;
  std::filesystem::rename(path, *aside, error);
  if (error) {
    *reason = error.message();
    return false;
  }
  for (const char* suffix : kCompanionSuffixes) {
    std::error_code ignored;
    if (std::filesystem::exists(path + suffix, ignored)) std::filesystem::rename(path + suffix, *aside + suffix, ignored);
  }
  return true;
}

// A notice is one line, whatever SQLite or the file system put into the reasons.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}
void SetNotice(PlayerNotice* notice, std::string english, const char* textId = "",
               std::vector<PlayerNotice::Blank> blanks = {}) {
  if (!notice) return;
  for (auto& blank : blanks) blank.value = OneLine(std::move(blank.value));
  *notice = {textId, OneLine(std::move(english)), std::move(blanks)};
}

#ifndef _WIN32
// A newly created file is only durable once its directory entry is.
void SyncDirectory(const std::string& filename) {
  std::filesystem::path directory = std::filesystem::path(filename).parent_path();
  if (directory.empty()) directory = ".";
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
#else
void SyncDirectory(const std::string&) {}
#endif

// Goes through SQLite's own file handles: opening and closing another descriptor on the
// database would drop this process's locks on it.
void SyncSqliteFile(sqlite3* db, int fileControl) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", fileControl, &file) != SQLITE_OK) return;
  if (file && file->pMethods) file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

// Why a file the player's store could not use is unusable, in the player's words: the text
// that says it in every language, and in English.
struct Reason {
  const char* textId;
  std::string english;
  std::string detail;  // the system's own words, after the reason
};
Reason WhyUnusable(const std::string& path, int failure) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  const int kind = failure & 0xff;
  if (kind == SQLITE_BUSY || kind == SQLITE_LOCKED) return {"ReasonOtherCopy", "another copy of the game is using the saved game", ""};
  // SQLite's result tells an unwritable file from a full disk poorly: ask the file system first.
  if (!fs::is_directory(folder, ec)) return {"ReasonFolderCannotBeMade", "its folder cannot be made", ""};
  if (fs::is_directory(path, ec)) return {"ReasonFolderInTheWay", "a folder stands where the saved game belongs", ""};
#ifndef _WIN32
  if (::access(folder.c_str(), W_OK) != 0) return {"ReasonFolderReadOnly", "its folder is read-only", ""};
  if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) return {"ReasonSaveReadOnly", "the saved game is read-only", ""};
#endif
  if (kind == SQLITE_FULL) return {"ReasonDiskFull", "the disk is full", ""};
  if (kind == SQLITE_IOERR) return {"ReasonDiskRefuses", "the disk refuses to write (is it full?)", ""};
  if (kind == SQLITE_READONLY) return {"ReasonSaveReadOnly", "the saved game is read-only", ""};
  return {"ReasonCannotOpen", "it cannot be opened", std::string(" (") + sqlite3_errstr(failure) + ")"};
}

// A URI that opens `path` for reading only, ignoring locks and journals: what the main file
// itself holds, even while another copy keeps it locked.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

void ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
  }
  sqlite3_finalize(statement);
}

} // namespace

// Whatever can still be read of the file: a player who cannot save still plays with their progress.
void PreferenceStore::CopyReadableValues(const std::string& path, PreferenceStore& into) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(ImmutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    std::vector<std::pair<std::string, int32_t>> values;
    ForEachRow(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) { values.emplace_back(ColumnText(s, 0), ColumnInt32(s, 1)); });
    into.SetInts(values);
    ForEachRow(db, "SELECT name, value FROM settings", [&](sqlite3_stmt* s) { into.SetSetting(ColumnText(s, 0), ColumnText(s, 1)); });
  }
  sqlite3_close_v2(db);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path, std::string* notice) {
  int ignored = SQLITE_OK;
  PlayerNotice said;
  auto store = OpenFile(path, &said, &ignored);
  if (notice) *notice = said.english;
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::string& path, PlayerNotice* notice,
                                                           int* failureCode) {
  SetNotice(notice, "");
  Connection connection = Connect(path);
  if (connection.outcome == ConnectOutcome::Corrupt) {
    std::string aside;
    std::string moveError;
    if (!MoveAside(path, &aside, &moveError)) {
      SetNotice(notice, "Preferences file '" + path + "' is not a valid database (" + connection.reason +
                            ") and could not be moved aside: " + moveError);
      return nullptr;
    }
    const std::string damage = connection.reason;
    connection = Connect(path);
    if (connection.outcome == ConnectOutcome::Ready) {
      SetNotice(notice,
                "Preferences file '" + path + "' was not a valid database (" + damage + "); it was kept as '" +
                    aside + "' and an empty store was started.",
                "NoticeSaveDamaged", {{"path", path, ""}, {"reason", damage, ""}, {"aside", aside, ""}});
    }
  }
  if (connection.outcome != ConnectOutcome::Ready) {
    SetNotice(notice, "Could not open preferences file '" + path + "': " + connection.reason);
    *failureCode = connection.code;
    return nullptr;
  }
  if (!connection.setAside.empty()) {
    std::string tables;
    for (const std::string& t : connection.setAside) tables += (tables.empty() ? "" : ", ") + t;
    SetNotice(notice,
              "Preferences file '" + path + "' held a table of this game's name in a layout it does not "
                  "know (another program's?); it was kept, renamed, as " + tables + ", and an empty one was started.",
              "NoticeForeignTable", {{"path", path, ""}, {"tables", tables, ""}});
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, connection.db));
  if (const int rc = store->PrepareStatements(); rc != SQLITE_OK) {
    SetNotice(notice, "Could not open preferences file '" + path + "': " + sqlite3_errmsg(connection.db));
    *failureCode = rc;
    return nullptr;
  }
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenForPlayer(const std::string& path, PlayerNotice* notice) {
  // The player's data folder may not exist yet on a first run.
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::exists(folder, ignored)) std::filesystem::create_directories(folder, ignored);
  int failure = SQLITE_OK;
  if (auto store = OpenFile(path, notice, &failure)) return store;

  std::unique_ptr<PreferenceStore> memory = Open(":memory:");
  memory->_path = path;
  memory->_keepsProgress = false;
  CopyReadableValues(path, *memory);
  const Reason why = WhyUnusable(path, failure);
  SetNotice(notice, "Progress will not be kept this time: " + why.english + why.detail + " (" + path + ").",
            "NoticeNotKept", {{"reason", why.detail, why.textId}, {"path", path, ""}});
  return memory;
}

PreferenceStore::PreferenceStore(std::string path, sqlite3* db) : _path(std::move(path)), _db(db) {}

PreferenceStore::~PreferenceStore() {
  Flush();
  if (_unsaved.any()) {
    std::fprintf(stderr, "PreferenceStore: %zu values could not be saved in '%s' before the game closed\n",
                 _unsaved.values.size() + _unsaved.settings.size(), _path.c_str());
  }
  for (sqlite3_stmt* statement : {_setInt, _getInt, _hasKey, _deleteAll, _all, _setSetting, _getSetting}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(_db);
}

int PreferenceStore::PrepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_setInt, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&_getInt, "SELECT value FROM prefs WHERE key = ?1"},
      {&_hasKey, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&_deleteAll, "DELETE FROM prefs"},
      {&_all, "SELECT key, value FROM prefs ORDER BY key"},
      {&_setSetting, "INSERT INTO settings(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value"},
      {&_getSetting, "SELECT value FROM settings WHERE name = ?1"},
  };
  for (const auto& [statement, sql] : statements) {
    const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  if (_unsaved.any()) {
    _unsaved.values[key] = value;
    RetryUnsaved();
    return;
  }
  StatementUse use(_setInt);
  BindText(_setInt, 1, key);
  sqlite3_bind_int(_setInt, 2, value);
  const int rc = StepWrite(_setInt);
  if (rc == SQLITE_OK) return;
  _unsaved.values[key] = value;
  KeepUnsaved(rc, "saving a value");
}

void PreferenceStore::SetInts(const std::vector<std::pair<std::string, int32_t>>& values) {
  if (_unsaved.any()) {
    for (const auto& [key, value] : values) _unsaved.values[key] = value;
    RetryUnsaved();  // all of them in one transaction with what waited before
    return;
  }
  int rc = Execute(_db, "BEGIN IMMEDIATE");
  for (size_t i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
    StatementUse use(_setInt);
    BindText(_setInt, 1, values[i].first);
    sqlite3_bind_int(_setInt, 2, values[i].second);
    rc = sqlite3_step(_setInt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = Execute(_db, "COMMIT");
  if (rc == SQLITE_OK) return;
  if (!sqlite3_get_autocommit(_db)) Execute(_db, "ROLLBACK");
  for (const auto& [key, value] : values) _unsaved.values[key] = value;
  KeepUnsaved(rc, "saving values together");
}

int32_t PreferenceStore::GetInt(const std::string& key) const {
  if (auto it = _unsaved.values.find(key); it != _unsaved.values.end()) return it->second;
  if (_unsaved.deleteAll) return 0;
  StatementUse use(_getInt);
  BindText(_getInt, 1, key);
  const int rc = sqlite3_step(_getInt);
  if (rc == SQLITE_ROW) return ColumnInt32(_getInt, 0);
  if (rc != SQLITE_DONE) ReportError("reading a value", rc);
  return 0;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  if (_unsaved.values.count(key)) return true;
  if (_unsaved.deleteAll) return false;
  StatementUse use(_hasKey);
  BindText(_hasKey, 1, key);
  const int rc = sqlite3_step(_hasKey);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("looking up a key", rc);
  return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteAll() {
  if (_unsaved.any()) {
    _unsaved.values.clear();
    _unsaved.deleteAll = true;
    RetryUnsaved();
    return;
  }
  StatementUse use(_deleteAll);
  const int rc = StepWrite(_deleteAll);
  if (rc == SQLITE_OK) return;
  _unsaved.deleteAll = true;
  KeepUnsaved(rc, "deleting all values");
}

std::vector<std::pair<std::string, int32_t>> PreferenceStore::All() const {
  std::map<std::string, int32_t> entries;
  if (!_unsaved.deleteAll) {
    StatementUse use(_all);
    int rc;
    while ((rc = sqlite3_step(_all)) == SQLITE_ROW) entries.emplace(ColumnText(_all, 0), ColumnInt32(_all, 1));
    if (rc != SQLITE_DONE) ReportError("listing values", rc);
  }
  for (const auto& [key, value] : _unsaved.values) entries[key] = value;
  return {entries.begin(), entries.end()};
}

void PreferenceStore::Flush() {
  if (_unsaved.any()) RetryUnsaved();
  if (IsInMemory()) return;
  const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) ReportError("flushing to disk", rc);
  SyncFiles();
}

void PreferenceStore::SetSetting(const std::string& name, const std::string& value) {
  if (_unsaved.any()) {
    _unsaved.settings[name] = value;
    RetryUnsaved();
    return;
  }
  StatementUse use(_setSetting);
  BindText(_setSetting, 1, name);
  BindText(_setSetting, 2, value);
  const int rc = StepWrite(_setSetting);
  if (rc == SQLITE_OK) return;
  _unsaved.settings[name] = value;
  KeepUnsaved(rc, "saving a setting");
}

std::string PreferenceStore::GetSetting(const std::string& name, const std::string& fallback) const {
  if (auto it = _unsaved.settings.find(name); it != _unsaved.settings.end()) return it->second;
  StatementUse use(_getSetting);
  BindText(_getSetting, 1, name);
  const int rc = sqlite3_step(_getSetting);
  if (rc == SQLITE_ROW) return ColumnText(_getSetting, 0);
  if (rc != SQLITE_DONE) ReportError("reading a setting", rc);
  return fallback;
}

const std::string& PreferenceStore::path() const {
  return _path;
}

// SQLITE_OK when the statement was written.
int PreferenceStore::StepWrite(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return SQLITE_OK;
  // Some I/O errors leave the transaction open; end it so the next call starts clean.
  if (!sqlite3_get_autocommit(_db)) Execute(_db, "ROLLBACK");
  return rc;
}

// Everything that waits, in one transaction: a purchase that failed together lands together.
int PreferenceStore::WriteUnsaved() {
  int rc = Execute(_db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && _unsaved.deleteAll) {
    StatementUse use(_deleteAll);
    rc = sqlite3_step(_deleteAll) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(_db);
  }
  for (auto it = _unsaved.values.begin(); rc == SQLITE_OK && it != _unsaved.values.end(); ++it) {
    StatementUse use(_setInt);
    BindText(_setInt, 1, it->first);
    sqlite3_bind_int(_setInt, 2, it->second);
    rc = sqlite3_step(_setInt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(_db);
  }
  for (auto it = _unsaved.settings.begin(); rc == SQLITE_OK && it != _unsaved.settings.end(); ++it) {
    StatementUse use(_setSetting);
    BindText(_setSetting, 1, it->first);
    BindText(_setSetting, 2, it->second);
    rc = sqlite3_step(_setSetting) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(_db);
  }
  if (rc == SQLITE_OK) rc = Execute(_db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(_db)) Execute(_db, "ROLLBACK");
  return rc;
}

// The first failure of a run of them tells the player; later ones only wait with the rest.
void PreferenceStore::KeepUnsaved(int resultCode, const char* action) {
  ReportError(action, resultCode);
  if (!onNotice) return;
  const int kind = resultCode & 0xff;
  PlayerNotice notice;
  if (kind == SQLITE_FULL) {
    SetNotice(&notice, "The disk is full: progress is kept for now and saved as soon as there is room.", "NoticeDiskFull");
  } else {
    const std::string error = sqlite3_errstr(resultCode);
    SetNotice(&notice,
              "Progress cannot be saved right now (" + error + "): it is kept for now and saved as soon as the disk allows.",
              "NoticeCannotSave", {{"error", error, ""}});
  }
  onNotice(notice);
}

void PreferenceStore::RetryUnsaved() {
  if (WriteUnsaved() != SQLITE_OK) return;
  _unsaved = {};
  if (!onNotice) return;
  PlayerNotice notice;
  SetNotice(&notice, "Progress is saved again.", "NoticeSavedAgain");
  onNotice(notice);
}

// One line per kind of failure: a full disk must not flood the log on every coin picked up.
void PreferenceStore::ReportError(const char* action, int resultCode) const {
  const size_t kind = static_cast<size_t>(resultCode & 0xff);
  if (_reportedErrorKinds.test(kind)) return;
  _reportedErrorKinds.set(kind);
  std::fprintf(stderr, "PreferenceStore: %s failed in '%s': %s (further errors of this kind are not shown)\n",
               action, _path.c_str(), sqlite3_errmsg(_db));
}

bool PreferenceStore::IsInMemory() const {
  const char* filename = sqlite3_db_filename(_db, "main");
  return filename == nullptr || filename[0] == '\0';
}

void PreferenceStore::SyncFiles() const {
  SyncSqliteFile(_db, SQLITE_FCNTL_JOURNAL_POINTER);
  SyncSqliteFile(_db, SQLITE_FCNTL_FILE_POINTER);
  SyncDirectory(sqlite3_db_filename(_db, "main"));
}

} // namespace ek
