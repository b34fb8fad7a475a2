#pragma once
// What the benchmarks read off the process: clocks in microseconds and resident memory.
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace ek::bench {

// Microseconds on `clock`: CLOCK_THREAD_CPUTIME_ID for this thread's processor time (other work
// on the machine does not count), CLOCK_MONOTONIC for wall time.
inline double Micros(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// Resident memory of the process, in MiB.
inline double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace ek::bench
