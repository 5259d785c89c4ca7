/*
 * Cuts a string with inline tags into coloured, bold or italic runs and hands them to the draw
 * list as one block. Populate takes a draw colour that includes the group's alpha, RunsIn passes
 * it to ParseRichText as the base, and ParseRichColor reads the value of each colour tag. No runs
 * are cached, so a Populate that gets past its first checks parses the string again.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <utility>

namespace Engine {

void Text::SetText(std::string text) { text_ = std::move(text); }

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// `out` is written only on success. A value starting with '#' is settled in the first branch and
// never reaches the name table.
bool ParseRichColor(std::string_view value, Color& out) {
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha keeps this 1 when there are six digits. For #FF800080 the pairs are 255, 128, 0 and
    // 128, giving about 1, 0.5, 0 and 0.5.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
  }
  struct Named {
    const char* name;
    unsigned rgb;
  };
  static constexpr Named kNames[] = {
      {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
      {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
      {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF},
      {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xFFA500},
      {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},  {"teal", 0x008080},
      {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
  };
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A lone quote mark has equal front and back, so the size test must refuse it: size() - 2 would
  // wrap around.
  if (lower.size() >= 2 && (lower.front() == '"' || lower.front() == '\'') &&
      lower.back() == lower.front()) {
    lower = lower.substr(1, lower.size() - 2);
  }
  for (const Named& n : kNames) {
    if (lower == n.name) {
      out = Color::Hex(n.rgb);
      return true;
    }
  }
  return false;
}

// Bold and italic are depth counters kept apart from the colour stack, so tags may close out of
// order: after b, i and then /b, the text is still italic.
std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{base};
  int bold = 0, italic = 0;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({std::move(current), colors.back(), bold > 0, italic > 0});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        const std::string_view tag(text.data() + i + 1, close - i - 1);
        bool taken = true;
        Color c;
        if (tag.starts_with("color=") && ParseRichColor(tag.substr(6), c)) {
          flush();
          colors.push_back(c.WithAlpha(c.a * base.a));  // a tag sets the colour; fades still fade
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag == "b" || tag == "i") {
          flush();
          ++(tag == "b" ? bold : italic);
        } else if ((tag == "/b" && bold > 0) || (tag == "/i" && italic > 0)) {
          flush();
          --(tag == "/b" ? bold : italic);
        } else {
          taken = false;
        }
        if (taken) {
          i = close + 1;
          continue;
        }
      }
    }
    // A '<' that starts no accepted tag becomes plain text, and the scan resumes one character
    // later, so a real tag after a stray '<' is still found.
    current.push_back(text[i++]);
  }
  flush();
  return runs;
}

std::vector<TextRun> Text::Runs() const { return RunsIn(color()); }

std::vector<TextRun> Text::RunsIn(Color base) const {
  if (!richText) return {TextRun{text_, base}};
  return ParseRichText(text_, base);
}

void Text::Populate(UiDrawContext& ctx) {
  if (text_.empty() || ctx.rect.Empty()) return;
  const Color base = DrawColor(ctx.groupAlpha);
  // The negated test also refuses a NaN alpha.
  if (!(base.a > 0)) return;
  TextBlock block;
  block.runs = RunsIn(base);
  // Pixels per local unit along the object's up axis: canvas scale and the object's own scale.
  const Vec2 up(ctx.localToScreen[1]);
  block.fontSize = static_cast<float>(fontSize) * glm::length(up);
  block.font = font;
  block.alignment = alignment;
  block.lineSpacing = lineSpacing;
  block.wrap = wrap;
  if (!(block.fontSize > 0)) return;
  ctx.draw.list.AddText(ctx.Corners(ctx.rect), std::move(block));
}

}  // namespace Engine
