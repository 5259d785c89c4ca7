// How long the program has been running, counted from the moment the system started the process
// (before the dynamic loader mapped a single library), so start-up figures include loading.
// Header only, with no dependency but the C library, so a bare reference program can share it.
#pragma once

#include <time.h>    // Required for: clock_gettime(CLOCK_BOOTTIME)
#include <unistd.h>  // Required for: sysconf(_SC_CLK_TCK)

#include <cstdio>
#include <cstring>

namespace Engine {

/// Milliseconds since the process started, or a negative number where the system does not say.
/// Linux records the start in clock ticks (usually 10 ms), so this is the middle of that tick:
/// within half a tick either way.
inline double MillisecondsSinceProcessStart() {
  std::FILE* file = std::fopen("/proc/self/stat", "r");
  if (!file) return -1;
  char text[1024] = {};
  const size_t size = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  text[size] = '\0';
  // The command name in parentheses may hold spaces; the fields after its last ')' are plain.
  const char* field = std::strrchr(text, ')');
  if (!field) return -1;
  unsigned long long startTicks = 0;
  // After ')': the state (field 3) up to the start time (field 22); 19 fields are skipped.
  if (std::sscanf(field + 1,
                  "%*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s "
                  "%llu",
                  &startTicks) != 1) {
    return -1;
  }
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double tickMs = 1000.0 / static_cast<double>(ticksPerSecond);
  const double startMs = static_cast<double>(startTicks) * tickMs + tickMs / 2;
  const double nowMs =
      static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - startMs;
}

}  // namespace Engine
