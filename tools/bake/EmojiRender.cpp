// tj_emoji_render: draws the pictures named in the emoji list from the colour emoji font into
// PNG files and writes a manifest fragment (name, file, width, height) for bake_pictures.py.
//
// The list has one picture a line: `name  codepoints  [size]`, codepoints joined by '-'
// (e.g. `firefighter 1F9D1-200D-1F692 256`), '#' starts a comment. Any bad line or a glyph the
// font lacks is reported as `list:line: ...` and nothing is written.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"  // Required for: AppendUtf8

namespace {

// Noto Color Emoji is a bitmap font with a single strike; asking for any other size makes
// FreeType refuse or rescale badly, so we render at this size and resample ourselves.
constexpr int kStrikeSize = 109;
constexpr int kDefaultSize = 256;
constexpr int kMinSize = 8;
constexpr int kMaxSize = 2048;

struct Entry {
  int line = 0;
  std::string text;  // the line as written, for messages
  std::string name;
  std::vector<char32_t> codepoints;
  int size = kDefaultSize;
};

struct Options {
  std::string list, font, out, manifest;
};

bool ValidName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<char32_t> ParseCodepoint(std::string_view hex) {
  if (hex.empty() || hex.size() > 6) return std::nullopt;
  char32_t value = 0;
  for (const char c : hex) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<char32_t>(digit);
  }
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

std::string Utf8(const std::vector<char32_t>& codepoints) {
  std::string out;
  for (const char32_t c : codepoints) Engine::AppendUtf8(out, c);
  return out;
}

// Joiners, variation selectors and tags shape the picture but have no glyph of their own.
bool IsFormatCharacter(char32_t c) {
  return c == 0x200D || c == 0xFE0E || c == 0xFE0F || (c >= 0xE0020 && c <= 0xE007F);
}

/// Parses the list; every problem is appended to `errors` as "list:line: message".
std::vector<Entry> ParseList(const std::string& path, std::vector<std::string>& errors) {
  std::vector<Entry> entries;
  std::ifstream in(path);
  if (!in) {
    errors.push_back(fmt::format("{}: cannot read the emoji list", path));
    return entries;
  }
  std::map<std::string, int> seen;
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string_view body = raw;
    if (const auto hash = body.find('#'); hash != std::string_view::npos)
      body = body.substr(0, hash);
    std::istringstream fields{std::string(body)};
    std::vector<std::string> columns;
    for (std::string column; fields >> column;) columns.push_back(column);
    if (columns.empty()) continue;

    const auto fail = [&](const std::string& message) {
      errors.push_back(fmt::format("{}:{}: {}: '{}'", path, number, message, raw));
    };
    if (columns.size() < 2 || columns.size() > 3) {
      fail("expected 'name  codepoints  [size]'");
      continue;
    }
    Entry entry;
    entry.line = number;
    entry.text = raw;
    entry.name = columns[0];
    if (!ValidName(entry.name)) {
      fail("a name is letters, digits and '_'");
      continue;
    }
    bool good = true;
    std::string_view sequence = columns[1];
    while (good) {
      const auto dash = sequence.find('-');
      const auto codepoint = ParseCodepoint(sequence.substr(0, dash));
      if (!codepoint) {
        fail(fmt::format("'{}' is not a code point sequence in hex joined by '-' (e.g. 1F431)",
                         columns[1]));
        good = false;
      } else {
        entry.codepoints.push_back(*codepoint);
      }
      if (dash == std::string_view::npos) break;
      sequence = sequence.substr(dash + 1);
    }
    if (!good) continue;
    if (columns.size() == 3) {
      const std::string& size = columns[2];
      const bool digits =
          !size.empty() && size.size() <= 5 &&
          std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; });
      entry.size = digits ? std::stoi(size) : 0;
      if (entry.size < kMinSize || entry.size > kMaxSize) {
        fail(fmt::format("size '{}' is not a whole number of pixels from {} to {}", size, kMinSize,
                         kMaxSize));
        continue;
      }
    }
    if (const auto [it, inserted] = seen.emplace(entry.name, number); !inserted) {
      fail(fmt::format("'{}' is already named on line {}", entry.name, it->second));
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Renders one entry to a size x size RGBA surface, the glyph fitted and centred; null and a
/// message in `error` when the font cannot draw it as one picture.
Surface Render(TTF_Font* font, const Entry& entry, std::string& error) {
  for (const char32_t c : entry.codepoints) {
    if (!IsFormatCharacter(c) && !TTF_GlyphIsProvided32(font, c)) {
      error =
          fmt::format("the emoji font has no glyph for U+{:04X}", static_cast<std::uint32_t>(c));
      return nullptr;
    }
  }
  const std::string text = Utf8(entry.codepoints);
  // A sequence the font does not join comes out as several pictures side by side.
  int advance = 0;
  int width = 0;
  if (TTF_GlyphMetrics32(font, entry.codepoints[0], nullptr, nullptr, nullptr, nullptr, &advance) !=
          0 ||
      TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) {
    error = fmt::format("cannot measure the glyphs: {}", TTF_GetError());
    return nullptr;
  }
  if (advance > 0 && width > advance * 3 / 2) {
    error = "the code points do not join into one picture in the emoji font";
    return nullptr;
  }

  Surface drawn(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!drawn) {
    error = fmt::format("cannot render: {}", TTF_GetError());
    return nullptr;
  }
  Surface rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = fmt::format("cannot convert: {}", SDL_GetError());
    return nullptr;
  }
  // SDL_ttf hands colour glyphs over with premultiplied alpha; PNG and the resampler below
  // want straight alpha, else every edge gets a dark rim.
  auto* pixels = static_cast<std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    for (std::uint8_t* p = pixels + y * rgba->pitch; p < pixels + y * rgba->pitch + rgba->w * 4;
         p += 4) {
      const int alpha = p[3];
      for (int c = 0; c < 3; ++c) {
        p[c] = alpha == 0
                   ? 0
                   : static_cast<std::uint8_t>(std::min(255, (p[c] * 255 + alpha / 2) / alpha));
      }
    }
  }
  // Crop to the visible pixels so every picture fills its square the same way.
  int left = rgba->w, top = rgba->h, right = -1, bottom = -1;
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      if (pixels[y * rgba->pitch + x * 4 + 3] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) {
    error = "the glyph renders empty";
    return nullptr;
  }
  const int cropW = right - left + 1;
  const int cropH = bottom - top + 1;
  const double scale = static_cast<double>(entry.size) / std::max(cropW, cropH);
  const int outW = std::clamp(static_cast<int>(std::lround(cropW * scale)), 1, entry.size);
  const int outH = std::clamp(static_cast<int>(std::lround(cropH * scale)), 1, entry.size);

  Surface result(
      SDL_CreateRGBSurfaceWithFormat(0, entry.size, entry.size, 32, SDL_PIXELFORMAT_RGBA32));
  if (!result) {
    error = fmt::format("cannot allocate: {}", SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(result.get(), nullptr, 0);
  auto* target = static_cast<std::uint8_t*>(result->pixels) +
                 ((entry.size - outH) / 2) * result->pitch + ((entry.size - outW) / 2) * 4;
  // stb resamples in linear light with alpha weighting, so edges neither darken nor fringe;
  // Catmull-Rom keeps enlargements crisp, Mitchell keeps reductions free of ringing.
  const stbir_filter filter = scale > 1.0 ? STBIR_FILTER_CATMULLROM : STBIR_FILTER_MITCHELL;
  if (!stbir_resize_uint8_generic(pixels + top * rgba->pitch + left * 4, cropW, cropH, rgba->pitch,
                                  target, outW, outH, result->pitch, 4, 3, 0, STBIR_EDGE_CLAMP,
                                  filter, STBIR_COLORSPACE_SRGB, nullptr)) {
    error = "cannot resample";
    return nullptr;
  }
  return result;
}

int Usage(const char* problem) {
  std::fprintf(stderr,
               "tj_emoji_render: %s\n"
               "usage: tj_emoji_render --list FILE --font FILE --out DIR --manifest FILE\n",
               problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    std::string* slot = flag == "--list"       ? &options.list
                        : flag == "--font"     ? &options.font
                        : flag == "--out"      ? &options.out
                        : flag == "--manifest" ? &options.manifest
                                               : nullptr;
    if (!slot) return Usage(fmt::format("unknown option '{}'", flag).c_str());
    *slot = argv[i + 1];
  }
  if (argc % 2 == 0 || options.list.empty() || options.font.empty() || options.out.empty() ||
      options.manifest.empty()) {
    return Usage("every option takes a value and all four are needed");
  }

  std::vector<std::string> errors;
  const std::vector<Entry> entries = ParseList(options.list, errors);
  if (errors.empty()) {
    if (TTF_Init() != 0) {
      errors.push_back(fmt::format("cannot start SDL_ttf: {}", TTF_GetError()));
    } else if (TTF_Font* font = TTF_OpenFont(options.font.c_str(), kStrikeSize); !font) {
      errors.push_back(
          fmt::format("{}: cannot open the emoji font: {}", options.font, TTF_GetError()));
    } else {
      std::error_code ec;
      std::filesystem::create_directories(options.out, ec);
      nlohmann::json pictures = nlohmann::json::array();
      for (const Entry& entry : entries) {
        std::string error;
        const Surface picture = Render(font, entry, error);
        const std::string file = fmt::format("emoji_{}.png", entry.name);
        const std::string path = (std::filesystem::path(options.out) / file).string();
        if (picture && IMG_SavePNG(picture.get(), path.c_str()) != 0) {
          error = fmt::format("cannot write {}: {}", path, IMG_GetError());
        }
        if (!error.empty()) {
          errors.push_back(
              fmt::format("{}:{}: {}: '{}'", options.list, entry.line, error, entry.text));
          continue;
        }
        pictures.push_back({{"name", "emoji_" + entry.name},
                            {"file", "pictures/" + file},
                            {"width", entry.size},
                            {"height", entry.size}});
      }
      TTF_CloseFont(font);
      if (errors.empty()) {
        std::ofstream out(options.manifest, std::ios::trunc);
        out << nlohmann::json{{"pictures", pictures}}.dump(1) << '\n';
        if (!out) errors.push_back(fmt::format("{}: cannot write the manifest", options.manifest));
      }
    }
    TTF_Quit();
  }
  for (const std::string& error : errors) std::fprintf(stderr, "error: %s\n", error.c_str());
  return errors.empty() ? 0 : 1;
}
