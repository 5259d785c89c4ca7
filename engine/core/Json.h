// JSON values through nlohmann-json, and parsing that reports instead of throwing.
#pragma once

#include <nlohmann/json.hpp>  // Required for: nlohmann::json

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using Json = nlohmann::json;

/// Text nested deeper than this is refused by ParseJson: copying, comparing or printing a value
/// recurses once per level, and no file or command of ours comes near it.
inline constexpr int kMaxJsonDepth = 128;

/// True when no array or object in `text` is nested deeper than kMaxJsonDepth (brackets inside
/// strings do not count). Reads the text once, without parsing it.
inline bool JsonDepthWithinLimit(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

/// Parses `text`; on failure returns nothing and, when `error` is given, says why. Text nested
/// deeper than kMaxJsonDepth fails.
inline std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr) {
  if (!JsonDepthWithinLimit(text)) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace Engine
