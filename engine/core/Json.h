// JSON values through nlohmann-json, and parsing that reports instead of throwing.
#pragma once

#include <nlohmann/json.hpp>  // Required for: nlohmann::json

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

using Json = nlohmann::json;

namespace detail {
/// True when the JSON number `j` (of any kind: whole, negative, fractional) lies in the range
/// of the C++ number type T, so that reading it into T neither wraps nor overflows.
template <class T, class BasicJson>
bool JsonNumberFits(const BasicJson& j) {
  using Limits = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    const auto n = j.template get_ref<const typename BasicJson::number_unsigned_t&>();
    if constexpr (std::is_floating_point_v<T>)
      return true;
    else
      return n <= static_cast<std::uint64_t>(Limits::max());
  }
  if (j.is_number_integer()) {
    const auto n = j.template get_ref<const typename BasicJson::number_integer_t&>();
    if constexpr (std::is_floating_point_v<T>)
      return true;
    else if constexpr (std::is_signed_v<T>)
      return n >= Limits::min() && n <= Limits::max();
    else
      return n >= 0 && static_cast<std::uint64_t>(n) <= Limits::max();
  }
  if (j.is_number_float()) {
    const double d = j.template get_ref<const typename BasicJson::number_float_t&>();
    if (!std::isfinite(d)) return false;
    if constexpr (std::is_floating_point_v<T>) {
      return std::fabs(d) <= static_cast<double>(Limits::max());
    } else {
      // The whole part must lie in [min, max]; powers of two are exact as doubles.
      const double top = std::ldexp(1.0, Limits::digits);
      return std::is_signed_v<T> ? d > -top - 1.0 && d < top : d > -1.0 && d < top;
    }
  }
  return true;  // not a number: nlohmann-json says what is wrong with it
}
}  // namespace detail

/// True when `j` is a number that reads into T without leaving T's range.
template <class T>
bool NumberFits(const Json& j) {
  return j.is_number() && detail::JsonNumberFits<T>(j);
}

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

namespace nlohmann {

/// Every number read from JSON into a C++ number type is range-checked: a value out of the
/// type's range (3e9 or 1e300 into an int, -1 into an unsigned, 1e39 into a float) is refused
/// with an out_of_range error, never converted (that would wrap, become infinite or be undefined
/// behaviour). Within range, and for everything else, it reads as nlohmann-json reads it.
/// (Character types are left as they are: nlohmann-json itself uses their serializer.)
template <typename T>
struct adl_serializer<
    T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                        !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
                        !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                        !std::is_same_v<T, char32_t>>> {
  template <typename BasicJson>
  static void from_json(const BasicJson& j, T& value) {
    if (!::Engine::detail::JsonNumberFits<T>(j)) {
      throw ::nlohmann::detail::out_of_range::create(
          406, "number " + j.dump() + " is out of the range of its field", &j);
    }
    ::nlohmann::from_json(j, value);
  }
  template <typename BasicJson, typename U>
  static void to_json(BasicJson& j, U&& value) {
    ::nlohmann::to_json(j, std::forward<U>(value));
  }
};

}  // namespace nlohmann
