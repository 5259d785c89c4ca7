// What the fuzzers share: a quiet log, a scratch directory in memory, and a check that stops
// the run (a finding) when a property of an answer does not hold.
#pragma once

#include <unistd.h>  // Required for: getpid()

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Fuzz {

/// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Splits the input at the first "\n---\n" into two texts (the second empty without one).
inline std::pair<std::string_view, std::string_view> Split(std::string_view text) {
  constexpr std::string_view kMark = "\n---\n";
  const size_t at = text.find(kMark);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + kMark.size())};
}

/// Logs nowhere: a fuzzer runs millions of inputs, most of them refused with an error line.
inline void QuietLog() {
  static const bool once = [] {
    Engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)once;
}

/// A directory of this process's own in memory (/dev/shm when there is one), made once and
/// removed when the fuzzer exits.
inline const std::filesystem::path& ScratchDir(const char* name) {
  static const std::filesystem::path dir = [name] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path d =
        base / ("tinyjobs-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d, ec);
    std::filesystem::create_directories(d);
    return d;
  }();
  static const bool cleanUp = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    return true;
  }();
  (void)cleanUp;
  return dir;
}

/// Writes `bytes` to `file`, replacing what was there.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A property that must hold for every input; a broken one is a finding.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: property broken: %s\n", what);
  std::abort();
}

}  // namespace Fuzz
