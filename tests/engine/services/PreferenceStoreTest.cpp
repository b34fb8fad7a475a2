// Local build, from the repository root:
//   g++ -std=c++20 -I. engine/services/PreferenceStore.cpp tests/engine/services/PreferenceStoreTest.cpp
//       -lgtest -lgtest_main -lsqlite3 -pthread -o prefs_test && ./prefs_test
#include "engine/services/PreferenceStore.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ek {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Checks a preference store by writing through its public calls, ending or killing whatever holds
// it, then opening the same path again and comparing the contents. The fixture gives each test a
// fresh temporary directory, while tests that need no restart use an in-memory database. Work that
// changes process-wide state, such as file size limits or the user id, runs in a forked child
// whose exit code tells which check failed, and the parent then reopens the file to see what
// reached the disk. A file still held by one store is refused to a second, so stores are closed
// before the next open or any raw SQLite query.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// can be read or opened by the next one. An existing file is truncated first.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The seed is fixed, so a failing run can be repeated with the same bytes. It also means that a
// shorter result is a prefix of a longer one: RandomBytes(4096) equals the first half of
// RandomBytes(8192).
std::string RandomBytes(size_t count) {
  std::mt19937 generator(20240611);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

// Runs body in a forked child (its exit code is returned) and collects what it writes to stderr.
// Used where the child must die or where file descriptors on the store must not be touched
// by this process.
int RunInChild(const std::function<int()>& body, std::string* childStderr = nullptr) {
  int errPipe[2];
  // A failed pipe gives -1, the same result as a child ended by a signal. Real exit codes lie
  // between 0 and 255, so -1 cannot be mistaken for one.
  if (pipe(errPipe) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(errPipe[0]);
    dup2(errPipe[1], STDERR_FILENO);
    // _exit skips the exit handlers and stdio flush inherited from the test runner, which would
    // otherwise print the parent's buffered output a second time. Locals of body are already
    // destroyed when it returns, so a store opened inside it is closed normally first.
    _exit(body());
  }
  // The parent must drop its own write end. While it stayed open, the read loop below would never
  // see end of file and the test would hang.
  close(errPipe[1]);
  std::string text;
  char buffer[512];
  // The pipe is drained before waiting for the child. In the opposite order a child that fills the
  // pipe would block in write while the parent blocks in waitpid.
  for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (childStderr) *childStderr = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Raw SQLite access, only to build database files the store did not write.
void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // A fatal assertion leaves this helper alone, not the test that called it, so the calling test
  // carries on with whatever file exists.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns the first column of the first row, or -1 when the SQL does not compile or yields no row.
// A missing table or column therefore differs from an honest count of 0.
int64_t QueryCount(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  int64_t count = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    count = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

// Each name is copied into a string at once, because SQLite keeps the column text valid only until
// the next step or finalize.
std::vector<std::string> TableNames(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  std::vector<std::string> names;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return names;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ek-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern has to be a writable string and
    // holds the real directory name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  // Owner rights come back before the removal: a test that stops early may leave the directory
  // read-only, and its entries could not be deleted then. Errors go into a local code so that
  // cleanup does not throw.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(_dir, ignored);
  }

  fs::path StorePath() const { return _dir / "prefs.db"; }

  std::unique_ptr<PreferenceStore> OpenStore(std::string* notice = nullptr) const {
    return PreferenceStore::Open(StorePath().string(), notice);
  }

  // rfind with start position 0 can match only at the beginning of the name, which makes it a
  // prefix test. Subdirectories are not searched.
  std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  fs::path _dir;
};

// --- Values and keys -------------------------------------------------------------------------

struct KeyValueCase {
  // Becomes the suffix of the generated test name, so it has to be unique within the suite and
  // made of letters and digits.
  const char* name;
  std::string key;
  int32_t value;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failure message would dump the raw bytes of the case.
void PrintTo(const KeyValueCase& testCase, std::ostream* out) { *out << testCase.name; }

class PreferenceStoreValueTest : public PreferenceStoreTest, public ::testing::WithParamInterface<KeyValueCase> {};

// Each key/value is written next to a neighbour and read back after a restart: the value is
// exact, the key is stored as given (not cut at a zero byte, not run as SQL) and the neighbour
// and the table are unharmed.
TEST_P(PreferenceStoreValueTest, ValueSurvivesRestartExactlyAndLeavesOtherKeysAlone) {
  const KeyValueCase& testCase = GetParam();
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("Neighbour", 42);
    store->SetInt(testCase.key, testCase.value);
    EXPECT_EQ(store->GetInt(testCase.key), testCase.value);
  }
  std::string notice;
  auto store = OpenStore(&notice);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(notice, "");
  EXPECT_TRUE(store->HasKey(testCase.key));
  EXPECT_EQ(store->GetInt(testCase.key), testCase.value);
  // The neighbour sorts before some keys and after others: "Coins" precedes it, "SwordDamage"
  // follows it. Sorting the expected pairs gives the byte order that All returns, Cyrillic keys
  // included, since std::string compares bytes as unsigned.
  Entries expected = {{"Neighbour", 42}, {testCase.key, testCase.value}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store->All(), expected);
}

// The key with a zero byte passes its length, 5 + 1 + 5 = 11. Built from the literal alone, the
// string would end at the zero and the case would quietly test the key "Sword".
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreValueTest,
    ::testing::Values(KeyValueCase{"Zero", "Coins", 0}, KeyValueCase{"Positive", "SwordDamage", 100},
                      KeyValueCase{"Negative", "Coins", -40},
                      KeyValueCase{"Int32Max", "Coins", std::numeric_limits<int32_t>::max()},
                      KeyValueCase{"Int32Min", "Coins", std::numeric_limits<int32_t>::min()},
                      KeyValueCase{"SpacesAndDigits", "Star Count Level 12", 3},
                      KeyValueCase{"EmptyKey", "", 7},
                      KeyValueCase{"SqlInjection", "x'); DROP TABLE prefs;--", 9},
                      KeyValueCase{"Quotes", "say \"hi\", it's `mine`", 11},
                      KeyValueCase{"Cyrillic", "Монети", 5},
                      KeyValueCase{"EmbeddedZeroByte", std::string("Sword\0Spear", 11), 13},
                      KeyValueCase{"LongKey", std::string(5000, 'k'), 17}),
    [](const ::testing::TestParamInfo<KeyValueCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, KeysDifferingOnlyInCaseAreSeparate) {
  auto store = PreferenceStore::Open(":memory:");
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 1);
  store->SetInt("Coins", 2);
  EXPECT_EQ(store->GetInt("coins"), 1);
  EXPECT_EQ(store->GetInt("Coins"), 2);
  EXPECT_FALSE(store->HasKey("COINS"));
  EXPECT_EQ(store->All(), (Entries{{"Coins", 2}, {"coins", 1}}));
}

// GetInt gives 0 both for a stored 0 and for an absent key, so HasKey is the way to tell them
// apart.
TEST_F(PreferenceStoreTest, AbsentKeyReadsZeroButOnlyAWrittenKeyIsPresent) {
  auto store = PreferenceStore::Open(":memory:");
  ASSERT_NE(store, nullptr);
  store->SetInt("Sword", 0);
  EXPECT_TRUE(store->HasKey("Sword"));
  EXPECT_EQ(store->GetInt("Sword"), 0);
  EXPECT_FALSE(store->HasKey("Spear"));
  EXPECT_EQ(store->GetInt("Spear"), 0);
}

TEST_F(PreferenceStoreTest, SettingAKeyAgainReplacesItsValue) {
  auto store = PreferenceStore::Open(":memory:");
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", 5);
  store->SetInt("Coins", -9);
  EXPECT_EQ(store->All(), (Entries{{"Coins", -9}}));
}

TEST_F(PreferenceStoreTest, ValuesSetTogetherAreKeptTogetherAndTheLastOfARepeatedKeyWins) {
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", 30);
  store->SetInts({{"Coins", 10}, {"Arrow Count", 25}, {"Coins", 5}});
  // The old store has to be closed explicitly. In the assignment below the right side runs before
  // the old pointer is released, so OpenStore would find the file still held and return null.
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->All(), (Entries{{"Arrow Count", 25}, {"Coins", 5}}));
}

// A batch that cannot be written whole (the disk fills in the middle of it) leaves every value
// on disk as it was: the coins are never taken without the item, nor the reverse. The game goes
// on with the whole batch, kept in memory.
TEST_F(PreferenceStoreTest, ValuesSetTogetherThatDoNotFitLeaveEveryValueAsItWas) {
  std::string childStderr;
  const int exitCode = RunInChild(
      [&] {
        // By default this signal kills a process that writes past its file size limit. Ignored, it
        // lets the write fail with an error instead, which is what the store is meant to handle.
        signal(SIGXFSZ, SIG_IGN);
        auto store = OpenStore();
        if (!store) return 11;
        store->SetInt("Coins", 30);
        store->Flush();
        // Both the soft and the hard limit drop to 65536 bytes, and the store is closed under that
        // limit as well. The waiting batch thus gets no room on close either, and the parent sees
        // only what was flushed before.
        const rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        // Coins goes first so that it would already have been changed when the space runs out. The
        // 200 keys of just over 1000 bytes add up to about 200 KB, roughly three times the limit,
        // so the batch cannot fit.
        std::vector<std::pair<std::string, int32_t>> batch{{"Coins", 0}};
        for (int i = 0; i < 200; ++i) batch.emplace_back(std::to_string(i) + std::string(1000, '#'), i);
        store->SetInts(batch);
        if (store->GetInt("Coins") != 0 || !store->hasUnsavedValues()) return 12;
        // Coins was on disk before and is also in the waiting batch, yet must be listed once: 201
        // entries, not 202.
        if (store->All().size() != batch.size()) return 13;
        return 0;
      },
      &childStderr);
  ASSERT_EQ(exitCode, 0) << childStderr;
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->All(), (Entries{{"Coins", 30}}));
}

TEST_F(PreferenceStoreTest, AllListsKeysInByteOrder) {
  auto store = PreferenceStore::Open(":memory:");
  ASSERT_NE(store, nullptr);
  // Byte order puts capitals before small letters, and "Star Count Level 12" before "Star Count
  // Level 2" because '1' is less than '2'. Digits are not compared as numbers.
  for (const char* key : {"b", "Star Count Level 2", "coins", "a", "Coins", "Star Count Level 12"}) store->SetInt(key, 1);
  EXPECT_EQ(store->All(), (Entries{{"Coins", 1}, {"Star Count Level 12", 1}, {"Star Count Level 2", 1},
                                   {"a", 1}, {"b", 1}, {"coins", 1}}));
}

// --- Delete-all and engine settings ----------------------------------------------------------

TEST_F(PreferenceStoreTest, DeleteAllRemovesEveryKeyForGoodButKeepsSettings) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetSetting("language", "uk");
    store->SetInt("NewGame", 1);
    store->SetInt("Level", 4);
    store->DeleteAll();
    EXPECT_EQ(store->All(), Entries{});
    EXPECT_FALSE(store->HasKey("NewGame"));
    store->SetInt("Coins", 3); // the store stays usable afterwards
  }
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->All(), (Entries{{"Coins", 3}}));
  EXPECT_EQ(store->GetSetting("language"), "uk");
}

TEST_F(PreferenceStoreTest, SettingsAreApartFromKeysAndFallBackWhenAbsent) {
  auto store = PreferenceStore::Open(":memory:");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetSetting("language"), "");
  EXPECT_EQ(store->GetSetting("language", "en"), "en");
  // The setting shares its name with a possible key, so a store that mixed the two would report
  // Coins as present below.
  store->SetSetting("Coins", "not a number");
  store->SetSetting("language", "ru");
  store->SetSetting("language", "uk");
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_EQ(store->All(), Entries{});
  EXPECT_EQ(store->GetSetting("Coins"), "not a number");
  EXPECT_EQ(store->GetSetting("language", "en"), "uk");
}

// --- Durability ------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, ValuesSetBeforeTheProcessIsKilledAreThereOnReopen) {
  // The pipe is a handshake: the child sends one byte once its last value is set, and the parent
  // kills it only after that. Without it the kill could come before the writes.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    auto store = OpenStore();
    if (!store) _exit(1);
    store->SetInt("Coins", 1);
    store->SetInt("Coins", 250);
    store->SetInt("Level", 3);
    store->SetSetting("language", "uk");
    if (write(ready[1], "k", 1) != 1) _exit(1);
    for (;;) pause(); // killed here, with the store still open and never flushed
  }
  // With the parent's write end closed, a child that exits early makes the read return 0 at once
  // instead of blocking for good.
  close(ready[1]);
  char signal = 0;
  const bool childSaved = read(ready[0], &signal, 1) == 1;
  close(ready[0]);
  // SIGKILL lets no destructor run, so nothing can be saved on the way out. Values found later
  // must have been handed to the operating system by the set calls themselves.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(childSaved) << "the child could not open or write the store";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  std::string notice;
  auto store = OpenStore(&notice);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(store->All(), (Entries{{"Coins", 250}, {"Level", 3}}));
  EXPECT_EQ(store->GetSetting("language"), "uk");
}

// After Flush the main file alone holds everything, which is what a power loss leaves behind
// when the log was never synced. The file is copied by a child process: closing a descriptor
// on the database in this process would drop the store's locks.
TEST_F(PreferenceStoreTest, FlushPutsEveryValueIntoTheMainFile) {
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", 77);
  store->SetSetting("language", "ru");
  store->Flush();
  // Only the main file is copied, without any log beside it, so a value that lived in the log
  // alone would be missing from the copy. The 78 set afterwards must not appear there.
  const fs::path copy = _dir / "copy.db";
  ASSERT_EQ(RunInChild([&] {
              std::error_code error;
              fs::copy_file(StorePath(), copy, error);
              return error ? 1 : 0;
            }),
            0);
  store->SetInt("Coins", 78); // still usable after a flush

  auto fromCopy = PreferenceStore::Open(copy.string());
  ASSERT_NE(fromCopy, nullptr);
  EXPECT_EQ(fromCopy->All(), (Entries{{"Coins", 77}}));
  EXPECT_EQ(fromCopy->GetSetting("language"), "ru");
}

// --- Opening damaged, foreign and impossible files ---------------------------------------------

struct DamagedFileCase {
  const char* name;
  // Gets the bytes of a sound database and returns the whole contents to put in the store's place.
  // Cases that need no valid part ignore the argument.
  std::function<std::string(const std::string& validDatabase)> damage;
};

void PrintTo(const DamagedFileCase& testCase, std::ostream* out) { *out << testCase.name; }

class PreferenceStoreDamagedFileTest : public PreferenceStoreTest,
                                       public ::testing::WithParamInterface<DamagedFileCase> {
protected:
  // The bytes of a real store with enough keys to span several pages.
  std::string ValidDatabaseBytes() const {
    // The name does not start with "prefs.db", so the search for files kept aside does not count
    // this one.
    const fs::path path = _dir / "valid.db";
    {
      auto store = PreferenceStore::Open(path.string());
      if (!store) return {};
      // The keys are 98 to 100 bytes long, so 300 of them take about 30 KB. The damage functions
      // depend on that size: cutting from offset 8192 throws if the file is shorter.
      for (int i = 0; i < 300; ++i) store->SetInt("Star Count Level " + std::to_string(i) + std::string(80, '*'), i);
    }
    return ReadBytes(path);
  }
};

TEST_P(PreferenceStoreDamagedFileTest, DamagedFileIsKeptAsideAndAnEmptyStoreTakesItsPlace) {
  const std::string damaged = GetParam().damage(ValidDatabaseBytes());
  WriteBytes(StorePath(), damaged);

  std::string notice;
  auto store = OpenStore(&notice);
  ASSERT_NE(store, nullptr) << notice;
  const auto aside = FilesStartingWith("prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  // The file kept aside must match byte for byte, so opening a damaged file may not write to it
  // before it is moved.
  EXPECT_EQ(ReadBytes(aside[0]), damaged);
  EXPECT_NE(notice.find(aside[0].string()), std::string::npos) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
  EXPECT_EQ(store->All(), Entries{});
  store->SetInt("Coins", 5);
  store.reset();

  // notice still holds the text of the first open. Expecting it to be empty afterwards checks that
  // a clean open clears the string rather than leaving the old message.
  auto reopened = OpenStore(&notice);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(reopened->All(), (Entries{{"Coins", 5}}));
}

// The cases get past successively more of a file check. Random bytes and text fail at the header,
// while the third keeps the 16 bytes that identify a SQLite file and spoils the rest. The last two
// keep the whole first 4096 bytes: one loses half its length, the other keeps its length but has
// bytes 4096 to 8191 replaced, so the damage shows only when later pages are examined.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"RandomBytes", [](const std::string&) { return RandomBytes(8192); }},
        DamagedFileCase{"PlainText", [](const std::string&) { return std::string("Coins=100\nLevel=3\n"); }},
        DamagedFileCase{"HeaderThenGarbage",
                        [](const std::string& valid) { return valid.substr(0, 16) + RandomBytes(4096); }},
        DamagedFileCase{"TruncatedMidway", [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }},
        DamagedFileCase{"OverwrittenPage",
                        [](const std::string& valid) { return valid.substr(0, 4096) + RandomBytes(4096) + valid.substr(8192); }}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, DatabaseWithoutOurTablesGetsThemAndKeepsItsOwn) {
  RunSql(StorePath(), "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('knight', 5);");
  std::string notice;
  {
    auto store = OpenStore(&notice);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->All(), Entries{});
    store->SetInt("Coins", 8);
    EXPECT_EQ(store->GetInt("Coins"), 8);
  }
  // The store went out of scope above, which frees the file for this separate connection. While it
  // was held, the query could fail and give -1.
  EXPECT_EQ(QueryCount(StorePath(), "SELECT count(*) FROM scores WHERE name = 'knight' AND points = 5"), 1);
  EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
}

// A table under our name but in a layout this code does not know is renamed, not dropped.
TEST_F(PreferenceStoreTest, TableOfOurNameInAnotherLayoutIsSetAsideWithItsRows) {
  RunSql(StorePath(), "CREATE TABLE prefs(name TEXT, amount REAL); INSERT INTO prefs VALUES('Coins', 2.5);");
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->All(), Entries{});
    store->SetInt("Coins", 8);
    EXPECT_EQ(store->GetInt("Coins"), 8);
  }
  int64_t oldRowsFound = 0;
  for (const std::string& table : TableNames(StorePath())) {
    // The new name of the old table is not fixed here, so every table other than the store's own
    // two is searched. These two must be skipped: a table without the queried columns counts as -1
    // and would spoil the sum.
    if (table == "prefs" || table == "settings") continue;
    oldRowsFound += QueryCount(StorePath(), "SELECT count(*) FROM \"" + table + "\" WHERE name = 'Coins' AND amount = 2.5");
  }
  EXPECT_EQ(oldRowsFound, 1);
}

struct UnopenablePathCase {
  const char* name;
  const char* relativePath;
};

void PrintTo(const UnopenablePathCase& testCase, std::ostream* out) { *out << testCase.name; }

class PreferenceStoreUnopenableTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<UnopenablePathCase> {};

// Nothing can be opened here, and nothing is corrupt either: no store, a notice naming the path,
// and nothing moved.
TEST_P(PreferenceStoreUnopenableTest, OpenFailsWithANoticeAndMovesNothing) {
  // The folder is made for both cases, so the checks at the end hold for either. The directory
  // "missing" is left out on purpose: Open does not create parent directories, unlike
  // OpenForPlayer.
  fs::create_directory(_dir / "folder");
  const fs::path path = _dir / GetParam().relativePath;
  std::string notice;
  EXPECT_EQ(PreferenceStore::Open(path.string(), &notice), nullptr);
  EXPECT_NE(notice.find(path.string()), std::string::npos) << notice;
  EXPECT_TRUE(fs::is_directory(_dir / "folder"));
  EXPECT_TRUE(FilesStartingWith("folder.corrupt-").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreUnopenableTest,
                         ::testing::Values(UnopenablePathCase{"MissingDirectory", "missing/prefs.db"},
                                           UnopenablePathCase{"PathIsADirectory", "folder"}),
                         [](const ::testing::TestParamInfo<UnopenablePathCase>& info) {
                           return std::string(info.param.name);
                         });

// A locked file is in use, not damaged: it must never be moved aside from under its owner.
TEST_F(PreferenceStoreTest, FileHeldByAnotherStoreIsRefusedAndLeftInPlace) {
  auto owner = OpenStore();
  ASSERT_NE(owner, nullptr);
  owner->SetInt("Coins", 12);
  std::string notice;
  EXPECT_EQ(OpenStore(&notice), nullptr);
  EXPECT_NE(notice.find("locked"), std::string::npos) << notice;
  EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
  // The owner writes again after the refused attempt, and 13 rather than 12 must be found later.
  // This shows that the second open disturbed neither the owner's file nor its ability to save.
  owner->SetInt("Coins", 13);
  owner.reset();

  auto next = OpenStore(&notice);
  ASSERT_NE(next, nullptr) << notice;
  EXPECT_EQ(next->All(), (Entries{{"Coins", 13}}));
}

TEST_F(PreferenceStoreTest, DamagedFileThatCannotBeMovedGivesNoStoreAndStaysUntouched) {
  if (geteuid() == 0) GTEST_SKIP() << "root may rename inside a read-only directory";
  const std::string garbage = RandomBytes(4096);
  WriteBytes(StorePath(), garbage);
  // Read and execute rights let the file be found and opened, but renaming an entry needs write
  // permission on the directory, so the file cannot be set aside.
  fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec);
  std::string notice;
  EXPECT_EQ(OpenStore(&notice), nullptr);
  fs::permissions(_dir, fs::perms::owner_all);
  EXPECT_NE(notice.find("could not be moved"), std::string::npos) << notice;
  EXPECT_EQ(ReadBytes(StorePath()), garbage);
}

// --- A player's game, whatever its file ---------------------------------------------------

// Permissions bind root only through another user: a child running as nobody sees a read-only
// file as a player does. False when the child cannot become that user.
bool BecomeUnprivileged(const fs::path& dir) {
  // An ordinary user is already bound by file permissions, so nothing has to change.
  if (geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
  }
  // The order matters, and && keeps it. Ownership must change while the process is still root, and
  // the group before the user, because after setuid the process may no longer change either. The
  // directory is handled here because the iterator visits its contents but not the directory
  // itself.
  return chown(dir.c_str(), kNobody, kNobody) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

struct UnusableStoreCase {
  const char* name;
  const char* reason;  // what the notice says
  const char* reasonId;  // the text that says it in every language
  // Prepares the unusable store next to a file holding Coins 5 (or not) and returns its path;
  // `owner` may keep a store open meanwhile.
  std::function<fs::path(const fs::path& dir, std::unique_ptr<PreferenceStore>& owner)> prepare;
  // Tells which value Coins must show in the session: the seeded 5 when the file can be read,
  // otherwise 0.
  bool valuesReadable;
};

void PrintTo(const UnusableStoreCase& testCase, std::ostream* out) { *out << testCase.name; }

class PlayerStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<UnusableStoreCase> {};

// The game starts in every case, with the player's progress when the file can still be read,
// keeps every value in memory for the session, says why progress will not be kept, and leaves
// the file as it was.
TEST_P(PlayerStoreTest, AnUnusableFileStillStartsTheGameInMemoryWithANotice) {
  {
    auto seed = OpenStore();
    ASSERT_NE(seed, nullptr);
    seed->SetInt("Coins", 5);
  }
  const UnusableStoreCase& c = GetParam();
  std::string childStderr;
  const int exitCode = RunInChild([&] {
    if (!BecomeUnprivileged(_dir)) return 20;
    // Declared before the store under test, so it is destroyed after it. In the case of a held
    // file, the other store keeps its hold during all the checks.
    std::unique_ptr<PreferenceStore> owner;
    const fs::path path = c.prepare(_dir, owner);
    PlayerNotice said;
    auto store = PreferenceStore::OpenForPlayer(path.string(), &said);
    if (!store || store->keepsProgress()) return 21;
    const std::string& notice = said.english;
    const std::string expected = std::string("Progress will not be kept this time: ") + c.reason;
    if (notice.rfind(expected, 0) != 0 || notice.find(path.string()) == std::string::npos) {
      std::fprintf(stderr, "notice: %s\n", notice.c_str());
      return 22;
    }
    // The size is tested before the elements are read. The notice carries its message as a text id
    // with two blanks, the reason as another id and the path as a plain value, so both this form
    // and the English sentence are checked.
    const bool saysItsReason = said.textId == "NoticeNotKept" && said.blanks.size() == 2 &&
                               said.blanks[0].textId == c.reasonId && said.blanks[1].value == path.string();
    if (!saysItsReason) {
      std::fprintf(stderr, "notice text %s, reason %s\n", said.textId.c_str(),
                   said.blanks.empty() ? "none" : said.blanks[0].textId.c_str());
      return 25;
    }
    if (store->GetInt("Coins") != (c.valuesReadable ? 5 : 0)) return 23;
    store->SetInt("Coins", 99);
    store->SetInts({{"Coins", 60}, {"Sword", 1}});
    if (store->GetInt("Coins") != 60 || store->GetInt("Sword") != 1) return 24;
    // Closing is part of the test: the session ends with Coins at 60, and the parent must still
    // find 5 in the file.
    store.reset();
    return 0;
  }, &childStderr);
  ASSERT_EQ(exitCode, 0) << GetParam().name << ": " << childStderr;
  // Undoes what the read-only cases did so that the file can be opened for the final check. Adding
  // rights rather than replacing them leaves the other cases as they were.
  fs::permissions(_dir, fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(StorePath(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->All(), (Entries{{"Coins", 5}}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlayerStoreTest,
    ::testing::Values(
        UnusableStoreCase{"ReadOnlyFile", "the saved game is read-only", "ReasonSaveReadOnly",
                          [](const fs::path& dir, std::unique_ptr<PreferenceStore>&) {
                            fs::permissions(dir / "prefs.db", fs::perms::owner_read);
                            return dir / "prefs.db";
                          },
                          true},
        UnusableStoreCase{"ReadOnlyFolder", "its folder is read-only", "ReasonFolderReadOnly",
                          [](const fs::path& dir, std::unique_ptr<PreferenceStore>&) {
                            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                            return dir / "prefs.db";
                          },
                          true},
        UnusableStoreCase{"FolderThatCannotBeMade", "its folder cannot be made", "ReasonFolderCannotBeMade",
                          [](const fs::path& dir, std::unique_ptr<PreferenceStore>&) {
                            // A regular file stands where a directory is needed, so creating
                            // "saves" beneath it fails whatever the permissions are.
                            WriteBytes(dir / "plain-file", "not a folder");
                            return dir / "plain-file" / "saves" / "prefs.db";
                          },
                          false},
        UnusableStoreCase{"HeldByAnotherCopy", "another copy of the game is using the saved game", "ReasonOtherCopy",
                          [](const fs::path& dir, std::unique_ptr<PreferenceStore>& owner) {
                            owner = PreferenceStore::Open((dir / "prefs.db").string());
                            return dir / "prefs.db";
                          },
                          true},
        UnusableStoreCase{"FullDisk", "the disk refuses to write", "ReasonDiskRefuses",
                          [](const fs::path& dir, std::unique_ptr<PreferenceStore>&) {
                            signal(SIGXFSZ, SIG_IGN);
                            // A soft limit of 0 stops a regular file from receiving even one byte.
                            // The child's stderr is a pipe, to which this limit does not apply, so
                            // its messages still arrive. The path is a new file, hence no earlier
                            // value to read.
                            const rlimit none{0, RLIM_INFINITY};
                            setrlimit(RLIMIT_FSIZE, &none);
                            return dir / "new.db";
                          },
                          false}),
    [](const ::testing::TestParamInfo<UnusableStoreCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, APlayersStoreInAFolderNotYetMadeIsMadeAndKeepsProgress) {
  const fs::path path = _dir / "new" / "folders" / "prefs.db";
  PlayerNotice notice;
  auto store = PreferenceStore::OpenForPlayer(path.string(), &notice);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->keepsProgress());
  EXPECT_TRUE(notice.empty());
  store->SetInt("Level", 2);
  store.reset();
  // Reopening with plain Open proves that the value is in the file and not just in the memory of
  // the first store.
  EXPECT_EQ(PreferenceStore::Open(path.string())->GetInt("Level"), 2);
}

TEST_F(PreferenceStoreTest, AnotherProgramsTableOfOurNameIsSetAsideWithANotice) {
  RunSql(StorePath(), "CREATE TABLE prefs(id INTEGER PRIMARY KEY, payload BLOB);");
  PlayerNotice said;
  auto store = PreferenceStore::OpenForPlayer(StorePath().string(), &said);
  ASSERT_NE(store, nullptr);
  // A foreign table does not push the store into memory: it is renamed, progress is kept in the
  // same file, and the notice merely informs.
  EXPECT_TRUE(store->keepsProgress());
  EXPECT_EQ(said.textId, "NoticeForeignTable");
  const std::string& notice = said.english;
  EXPECT_NE(notice.find("held a table of this game's name in a layout it does not know"), std::string::npos) << notice;
  EXPECT_NE(notice.find("\"prefs\" as \"prefs_unrecognised_"), std::string::npos) << notice;
}

// --- Errors at run time ----------------------------------------------------------------------

// The child may not grow any file past 64 KiB, so writes soon fail as on a full disk: the
// store must neither crash nor lose a value, must not log every failure, must tell the player
// once, and must write everything that waited as soon as the room is back.
TEST_F(PreferenceStoreTest, WritesFailingForLackOfSpaceWaitInMemoryAndLandWhenThereIsRoomAgain) {
  constexpr int kWrites = 200;
  // The number in front keeps the keys distinct and the padding makes each about 1 KB, so 200 of
  // them far exceed the 64 KiB limit.
  auto key = [](int i) { return std::to_string(i) + std::string(1000, '#'); };
  std::string childStderr;
  const int exitCode = RunInChild(
      [&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        auto store = OpenStore();
        if (!store) return 11;
        std::vector<std::string> notices;
        store->onNotice = [&](const PlayerNotice& n) { notices.push_back(n.english); };
        // Only the soft limit is lowered. The hard limit stays as it was, so the child can raise
        // the soft one again later without special rights.
        const rlimit limit{64 * 1024, original.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        store->SetInt("Coins", 7);
        for (int i = 0; i < kWrites; ++i) store->SetInt(key(i), i);
        store->SetSetting("language", "en");
        if (!store->hasUnsavedValues()) return 12;  // the limit never bit
        if (store->All().size() != kWrites + 1u || store->GetInt(key(kWrites - 1)) != kWrites - 1) return 13;
        if (store->GetInt("Coins") != 7 || store->GetSetting("language") != "en") return 14;
        if (notices.size() != 1) return 15;

        if (setrlimit(RLIMIT_FSIZE, &original) != 0) return 16;  // room again
        // A single new write is enough to bring out everything that waited. After it nothing may
        // be left unsaved, and the second notice reports the recovery.
        store->SetInt("After", 1);
        if (store->hasUnsavedValues()) return 17;
        if (notices.size() != 2 || notices.back() != "Progress is saved again.") return 18;
        return 0;
      },
      &childStderr);
  ASSERT_EQ(exitCode, 0) << childStderr;
  // About 200 writes are attempted, most of them after the limit is reached, so at most four lines
  // shows that failures are not logged one by one, and at least one shows that they are not
  // silent.
  const auto lines = std::count(childStderr.begin(), childStderr.end(), '\n');
  EXPECT_GE(lines, 1) << childStderr;
  EXPECT_LE(lines, 4) << childStderr;

  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  // The 200 numbered keys plus Coins and After.
  EXPECT_EQ(store->All().size(), kWrites + 2u);
  EXPECT_EQ(store->GetInt(key(kWrites - 1)), kWrites - 1);
  EXPECT_EQ(store->GetSetting("language"), "en");
}

// A game that writes nothing more still saves what waited, a few seconds after room is back.
TEST_F(PreferenceStoreTest, TheEngineTriesWaitingValuesAgainWhileTheGameRuns) {
  const int exitCode = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    Engine engine;
    engine.SetPrefs(OpenStore());
    const rlimit limit{64 * 1024, original.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    // Stops at the first value that has to wait, so the frames that follow are what retries it and
    // no further write helps.
    for (int i = 0; i < 100 && !engine.prefs().hasUnsavedValues(); ++i)
      engine.prefs().SetInt(std::to_string(i) + std::string(1000, '#'), i);
    if (!engine.prefs().hasUnsavedValues() || !engine.notice.visible()) return 11;
    // 360 frames of 1/60 add up to 6 seconds of game time, passed without real waiting. Retries
    // during this stretch still meet the limit and must keep the values.
    for (int frame = 0; frame < 60 * 6; ++frame) engine.Frame(1.0f / 60);
    if (!engine.prefs().hasUnsavedValues()) return 12;  // no room yet: still waiting
    if (setrlimit(RLIMIT_FSIZE, &original) != 0) return 13;
    for (int frame = 0; frame < 60 * 6; ++frame) engine.Frame(1.0f / 60);
    if (engine.prefs().hasUnsavedValues()) return 14;
    return engine.notice.text() == "Progress is saved again." ? 0 : 15;
  });
  EXPECT_EQ(exitCode, 0);
}

// A DeleteAll that fails waits too, in its place: the values set after it survive it.
TEST_F(PreferenceStoreTest, ADeleteAllThatWaitsForRoomKeepsItsPlaceAmongTheWrites) {
  const int exitCode = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    auto store = OpenStore();
    if (!store) return 11;
    store->SetInt("Old", 1);
    for (int i = 0; i < 60; ++i) store->SetInt("Filler" + std::to_string(i) + std::string(1000, '#'), i);
    store->Flush();
    // The limit equals the current length of the main file, which therefore cannot grow by a
    // single byte, and other files are held to the same length. file_size only asks for the length
    // and opens no descriptor, so the store's locks stay intact.
    const rlimit limit{static_cast<rlim_t>(fs::file_size(StorePath())), original.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    store->SetInt("Fill", 1);
    for (int i = 0; i < 40 && !store->hasUnsavedValues(); ++i) store->SetInt("More" + std::to_string(i) + std::string(1000, '#'), i);
    if (!store->hasUnsavedValues()) return 12;
    store->DeleteAll();
    store->SetInt("New", 2);
    // Reads already follow the waiting order: earlier writes, then the deletion, then New, which
    // leaves one key.
    if (store->HasKey("Old") || store->GetInt("New") != 2 || store->All().size() != 1) return 13;
    if (setrlimit(RLIMIT_FSIZE, &original) != 0) return 14;
    store->Flush();
    return store->hasUnsavedValues() ? 15 : 0;
  });
  ASSERT_EQ(exitCode, 0);
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  // The single entry proves the order on disk. Had the deletion been written last, New would be
  // gone; had it been lost or written first, waiting keys from before it would remain.
  EXPECT_EQ(store->All(), (Entries{{"New", 2}}));
}

} // namespace
} // namespace ek
