// Saved values under fire: the real binary writes values and reports each one once it is
// written; it is killed (SIGKILL) at random moments, again and again, on the same store. Every
// value it reported must still be there, the store must open clean, and a purchase written as
// one step is there whole or not at all.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/PreferenceStore.h"
#include "tests/engine/data/TempData.h"

using namespace ek;

namespace {

constexpr int kTotal = 100000;  // coins + kPrice * items never changes
constexpr int kPrice = 10;

// What the store holds when a run starts, and what a run reported.
struct Progress {
  int count = 0;
  int coins = kTotal;
  int items = 0;
};

std::string ScriptFrom(const Progress& p, int steps) {
  std::ostringstream s;
  for (int k = 1; k <= steps; ++k) {
    s << "set pref Count " << p.count + k << "\nsay count " << p.count + k << "\n";
    if (k % 10 == 0) {
      const int items = p.items + k / 10;
      s << "set prefs Coins " << kTotal - kPrice * items << " Item " << items << "\nsay bought " << items << "\n";
    }
  }
  return s.str();
}

// Starts the run, kills it after `delay` (counted from its first report when `afterFirstReport`,
// so the kill comes while values are being written even on a slow machine), and gives what it
// printed before it died.
std::string RunAndKill(const std::string& args, std::chrono::microseconds delay, bool afterFirstReport) {
  int out[2];
  if (pipe(out) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string command = std::string("exec '") + EK_BINARY + "' " + args + " 2>/dev/null";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(121);
  }
  close(out[1]);
  std::string printed;
  char buffer[4096];
  if (afterFirstReport) {
    pollfd wait{out[0], POLLIN, 0};
    while (printed.find('\n') == std::string::npos && poll(&wait, 1, 10000) == 1) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      printed.append(buffer, static_cast<size_t>(n));
    }
  }
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  waitpid(pid, nullptr, 0);
  return printed;
}

// The last count and purchase a run reported (only whole lines: a line cut by the kill is not
// a report).
Progress Reported(const std::string& printed, Progress from) {
  std::istringstream in(printed.substr(0, printed.rfind('\n') + 1));
  std::string word;
  int value = 0;
  while (in >> word >> value) {
    if (word == "count") from.count = value;
    if (word == "bought") from.items = value;
  }
  return from;
}

TEST(Durability, ValuesReportedWrittenSurviveTheProcessBeingKilledAtRandomMoments) {
  test::TempData data;
  data.Write("build.json", R"({"scenes": ["scenes/empty.json"]})");
  data.Write("scenes/empty.json", R"({"name": "Empty", "objects": []})");
  const std::string store = data.Path("prefs.db");
  const std::string script = data.Path("script.txt");
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 80000);
  std::uniform_int_distribution<int> delayWhileWriting(0, 15000);

  // Even rounds: a kill at any moment from the start (opening the store included); odd rounds:
  // a kill while values are being written.
  constexpr int kKills = 40;
  int killedMidway = 0;
  for (int round = 0; round < kKills; ++round) {
    std::string notice;
    Progress now;
    {
      auto prefs = PreferenceStore::Open(store, &notice);
      ASSERT_NE(prefs, nullptr) << "round " << round << ", seed " << seed << ": " << notice;
      ASSERT_EQ(notice, "") << "round " << round << ", seed " << seed;
      now = {prefs->GetInt("Count"), prefs->HasKey("Coins") ? prefs->GetInt("Coins") : kTotal, prefs->GetInt("Item")};
    }
    ASSERT_EQ(now.coins + kPrice * now.items, kTotal) << "a purchase was kept in part; round " << round << ", seed " << seed;
    data.Write("script.txt", ScriptFrom(now, 2000));
    const std::string printed = RunAndKill("run --scene 0 --data '" + data.Path() + "' --prefs '" + store +
                                               "' --script '" + script + "'",
                                           std::chrono::microseconds(round % 2 ? delayWhileWriting(random)
                                                                                  : delayMicroseconds(random)),
                                           round % 2 == 1);
    const Progress reported = Reported(printed, now);
    if (reported.count > now.count && reported.count < now.count + 2000) ++killedMidway;

    auto prefs = PreferenceStore::Open(store, &notice);
    ASSERT_NE(prefs, nullptr) << notice;
    EXPECT_EQ(notice, "") << "round " << round << ", seed " << seed;
    EXPECT_GE(prefs->GetInt("Count"), reported.count) << "a reported value was lost; round " << round << ", seed " << seed;
    EXPECT_GE(prefs->GetInt("Item"), reported.items) << "a reported purchase was lost; round " << round << ", seed " << seed;
  }
  // The kills must have come while values were being written, not only before or after.
  EXPECT_GE(killedMidway, kKills / 4) << "seed " << seed;
}

}  // namespace
