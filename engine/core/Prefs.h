// Settings that persist between runs: int, float and string values by key, in a small JSON file
// under the data directory. Saving writes a temporary file, syncs it, renames it over the old
// one and syncs the directory, so neither a crash nor a power cut leaves half a file. A damaged
// or unreadable file is logged, kept aside under another name, and treated as empty: so is
// anything that is not a regular file (a named pipe, a directory) or is larger than 1 MiB,
// refused without being read. A value that is not a number or a string, or a number out of the
// range of an int (whole numbers) or a float, is skipped, and the file as it was is kept aside.
// Without a data directory values live in memory only.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Prefs {
 public:
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  /// The value stored under the key as that type, else `fallback`.
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes the settings file now. Quitting writes it too when something changed.
  static bool Save();
  /// The settings file, or empty without a data directory.
  static std::string FilePath();
};

}  // namespace Engine
