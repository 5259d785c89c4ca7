// JsonTool: JSON text helpers: indenting, serialising through nlohmann-json's to_json and
// from_json, and writing a JSON text under the application's data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Zenk::Common {

class JsonTool {
 public:
  static constexpr const char* INDENT_STRING = "    ";

  /// An indented copy of a compact JSON text; what is inside strings is never changed.
  static std::string FormatJson(std::string_view str);
  /// The object's JSON (its to_json), compact, then indented.
  template <class T>
  static std::string SerializeObject(const T& obj) {
    return FormatJson(Engine::Json(obj).dump());
  }
  /// A new T read from JSON text; nothing (and an error line) when the text does not fit.
  template <class T>
  static std::optional<T> DeserializeObject(std::string_view st) {
    try {
      return Engine::Json::parse(st).get<T>();
    } catch (const std::exception& e) {
      Engine::Log::Error(fmt::format("JsonTool: cannot read the JSON text: {}", e.what()));
      return std::nullopt;
    }
  }
  /// Writes `jsonString` (UTF-8, no byte-order mark) to the data folder + `path` + ".json",
  /// replacing what it held. Throws std::ios_base::failure when it cannot open or write.
  static void SaveJson(std::string_view path, std::string_view jsonString);
  /// The same file: replaced when it exists, created with `jsonString` otherwise.
  static void CreateJsonFile(std::string_view path, std::string_view jsonString);
};

}  // namespace Zenk::Common
