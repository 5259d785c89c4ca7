// JSON values through nlohmann-json, and parsing that reports instead of throwing.
#pragma once

#include <nlohmann/json.hpp>  // Required for: nlohmann::json

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using Json = nlohmann::json;

/// Parses `text`; on failure returns nothing and, when `error` is given, says why.
inline std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace Engine
