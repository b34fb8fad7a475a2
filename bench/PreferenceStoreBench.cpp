// Cost of one saved value on a real file (WAL, synchronous NORMAL): a set is what the game pays
// each time a coin, an arrow or a lever is saved on the game thread.
// Local build, from the repository root:
//   g++ -std=c++20 -O2 -I. engine/services/PreferenceStore.cpp bench/PreferenceStoreBench.cpp
//       -lbenchmark -lbenchmark_main -lsqlite3 -pthread -o prefs_bench && ./prefs_bench
#include "engine/services/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace ek {
namespace {

namespace fs = std::filesystem;

// A fresh store file in the temp folder, removed with its log files afterwards.
class ScratchStore {
public:
  ScratchStore() {
    _path = (fs::temp_directory_path() / ("ek-prefs-bench-" + std::to_string(::getpid()) + ".db")).string();
    RemoveFiles();
    _store = PreferenceStore::Open(_path, &_notice);
  }
  ~ScratchStore() {
    _store.reset();
    RemoveFiles();
  }
  PreferenceStore* store() const { return _store.get(); }
  const std::string& notice() const { return _notice; }

private:
  void RemoveFiles() const {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(_path + suffix, ignored);
  }

  std::string _path;
  std::string _notice;
  std::unique_ptr<PreferenceStore> _store;
};

void BM_PreferenceStoreSetInt(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.store()) {
    state.SkipWithError(scratch.notice().c_str());
    return;
  }
  int32_t coins = 0;
  for (auto _ : state) scratch.store()->SetInt("Coins", ++coins);
}
BENCHMARK(BM_PreferenceStoreSetInt)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_PreferenceStoreGetInt(benchmark::State& state) {
  ScratchStore scratch;
  if (!scratch.store()) {
    state.SkipWithError(scratch.notice().c_str());
    return;
  }
  for (int level = 0; level < 30; ++level) scratch.store()->SetInt("Star Count Level " + std::to_string(level), 3);
  scratch.store()->SetInt("Coins", 120);
  const std::string key = "Coins";
  for (auto _ : state) benchmark::DoNotOptimize(scratch.store()->GetInt(key));
}
BENCHMARK(BM_PreferenceStoreGetInt)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
} // namespace ek
