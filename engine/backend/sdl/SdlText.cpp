// [SECTIONS] fonts | code points and pieces | layout | rendering | cache
#include "engine/backend/sdl/SdlText.h"

#include <SDL.h>      // Required for: surfaces
#include <SDL_ttf.h>  // Required for: fonts, measuring and rendering glyphs
#include <stb_image_resize.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace Engine {
namespace {

// Noto Color Emoji has a single 109 px bitmap strike; other sizes are resampled from it.
constexpr int kEmojiStrike = 109;
// Upper limit for the em that Lay tries, whatever font size the block asks for.
constexpr int kMaxEm = 512;
constexpr int kMaxSide = 4096;  // the most a text picture grows to either way
// The letters whose reach above and below the baseline makes a line's height.
constexpr const char32_t* kInkLetters = U"bdfhklABHTJgjpqy";

// The values are bits as well as indices: bold | italic is 1 | 2 = 3, the kBoldItalic slot of
// Fonts::face and Fonts::size.
enum Face { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

std::string FindFont(const std::string& given, const char* file,
                     std::initializer_list<const char*> dirs) {
  // A configured path wins without a check here; a wrong one shows up when the font is opened.
  if (!given.empty()) return given;
  for (const char* dir : dirs) {
    std::error_code ec;
    const auto path = std::filesystem::path(dir) / file;
    // The error_code overload makes an unreadable directory count as a miss instead of throwing.
    if (std::filesystem::is_regular_file(path, ec)) return path.string();
  }
  return "";
}

std::string FindAndika(const std::string& given, const char* file) {
  return FindFont(given, file,
                  {"/usr/share/fonts/truetype/andika", "/usr/share/fonts/truetype/sil-andika",
                   "/usr/share/fonts/opentype/andika", "/usr/local/share/fonts"});
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// =============================================================================================
// [fonts]
// =============================================================================================

struct SdlText::Fonts {
  // Indexed by Face. A null regular face means no text can be drawn; a null styled one is replaced
  // by the regular in Sized.
  std::array<TTF_Font*, 4> face{};
  // The size last set on the face in the same slot, kept so that Sized can skip needless changes.
  std::array<int, 4> size{};
  TTF_Font* emoji = nullptr;
  // Set once TTF_Init succeeds, so the destructor calls TTF_Quit just when there is something to
  // end.
  bool started = false;
  // How far Latin ascenders and descenders reach from the baseline, in ems: a line box of
  // `fontSize` pixels holds exactly that span.
  float inkAscent = 0.8f, inkDescent = 0.25f;
  std::set<std::string, std::less<>> unknownNames;

  ~Fonts() {
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (TTF_Font* f : face) {
      if (f) TTF_CloseFont(f);
    }
    if (emoji) TTF_CloseFont(emoji);
    if (started) TTF_Quit();
  }

  // Needs an open regular face. The font returned is shared, so its size holds until the next
  // Sized call on the same slot with another em.
  TTF_Font* Sized(int which, int em) {
    TTF_Font* f = face[which] ? face[which] : face[kRegular];
    int& current = face[which] ? size[which] : size[kRegular];
    // The size is recorded after SDL_ttf accepts it; after a failure the old value stays and the
    // next call tries again.
    if (current != em && TTF_SetFontSize(f, em) == 0) current = em;
    return f;
  }
};

// Failures are logged, not thrown. Without SDL_ttf or the regular face the constructor returns
// early, Ready stays false and Render gives null; missing styled or emoji fonts cost just their
// own look.
SdlText::SdlText(SdlTextConfig config) : config_(std::move(config)), fonts_(new Fonts) {
  if (TTF_Init() != 0) {
    Log::Error(fmt::format("Text: SDL_ttf cannot start ({}); texts draw nothing", TTF_GetError()));
    return;
  }
  fonts_->started = true;
  const std::string regular = FindAndika(config_.regular, "Andika-Regular.ttf");
  if (regular.empty() || !(fonts_->face[kRegular] = TTF_OpenFont(regular.c_str(), 16))) {
    Log::Error(fmt::format(
        "Text: the Andika font cannot be opened ({}); texts draw nothing. Install "
        "fonts-sil-andika (tools/deps)",
        regular.empty() ? "Andika-Regular.ttf not found" : regular + ": " + TTF_GetError()));
    return;
  }
  fonts_->size[kRegular] = 16;
  // At 100 pixels per em the metrics read as hundredths of an em: a top of 78 becomes 0.78. If the
  // size is refused or the letters give no span, the default reaches stay.
  if (TTF_SetFontSize(fonts_->face[kRegular], 100) == 0) {
    fonts_->size[kRegular] = 100;
    int top = 0, bottom = 0;
    for (char32_t c : std::u32string_view(kInkLetters)) {
      int minx, maxx, miny, maxy, advance;
      if (TTF_GlyphMetrics32(fonts_->face[kRegular], c, &minx, &maxx, &miny, &maxy, &advance) ==
          0) {
        top = std::max(top, maxy);
        // Glyph metrics count upwards from the baseline, so a descender has a negative miny.
        bottom = std::min(bottom, miny);
      }
    }
    if (top > 0 && bottom < 0) {
      fonts_->inkAscent = static_cast<float>(top) / 100.0f;
      fonts_->inkDescent = static_cast<float>(-bottom) / 100.0f;
    }
  }
  // Listed in Face order from kBold on, so entry i - 1 belongs to face i.
  const std::array<std::pair<std::string, const char*>, 3> styled{
      {{config_.bold, "Andika-Bold.ttf"},
       {config_.italic, "Andika-Italic.ttf"},
       {config_.boldItalic, "Andika-BoldItalic.ttf"}}};
  for (int i = 1; i < 4; ++i) {
    const std::string path = FindAndika(styled[i - 1].first, styled[i - 1].second);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 16);
    if (!f) {
      // No such face: SDL_ttf emboldens and slants the regular one.
      f = TTF_OpenFont(regular.c_str(), 16);
      if (f) {
        // Testing the bits lets face 3 receive both styles.
        TTF_SetFontStyle(f,
                         (i & kBold ? TTF_STYLE_BOLD : 0) | (i & kItalic ? TTF_STYLE_ITALIC : 0));
      }
    }
    fonts_->face[i] = f;
    fonts_->size[i] = 16;
  }
  const std::string emoji = FindFont(
      config_.emoji, "NotoColorEmoji.ttf",
      {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto", "/usr/local/share/fonts"});
  // Opened at its strike size and kept there; Lay scales widths and pictures to the em instead.
  if (!emoji.empty()) fonts_->emoji = TTF_OpenFont(emoji.c_str(), kEmojiStrike);
  if (!fonts_->emoji) {
    Log::Warning(
        "Text: the colour emoji font (fonts-noto-color-emoji) is missing; emoji in texts "
        "are left out");
  }
}

SdlText::~SdlText() = default;

// The regular face alone decides, because the other faces have fallbacks.
bool SdlText::Ready() const { return fonts_ && fonts_->face[kRegular]; }

// =============================================================================================
// [code points and pieces]
// =============================================================================================
namespace {

/// Joiners, variation selectors, skin tones, keycaps and tags: they shape the emoji before
/// them and have no picture of their own.
bool JoinsEmoji(char32_t c) {
  return c == 0x200D || c == 0xFE0E || c == 0xFE0F || c == 0x20E3 ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// A Break atom carries no text and ends the line even when wrapping is off.
enum class AtomKind { Word, Space, Break };

/// A piece of one line-breaking kind in one face and colour.
struct Atom {
  AtomKind kind = AtomKind::Word;
  std::string text;
  int face = kRegular;
  bool emoji = false;
  Color color;
  float width = 0;
};

/// A run of atoms drawn by one SDL_ttf call, placed in box pixels.
struct Segment {
  std::string text;
  int face = kRegular;
  bool emoji = false;
  Color color;
  float x = 0, width = 0;
};

struct Line {
  std::vector<Segment> segments;
  float width = 0;
};

}  // namespace

// =============================================================================================
// [layout] and [rendering]
// =============================================================================================
namespace {

/// Straight-alpha "over" of one source pixel onto the picture.
inline void Over(std::uint8_t* d, float r, float g, float b, float a) {
  // Written so that a NaN alpha returns too; past this point oa is above 0 and can be divided by.
  if (!(a > 0)) return;
  // The weight left to the picture below. Source 200 at alpha 0.5 over an opaque 100 gives da 0.5,
  // oa 1 and (200 * 0.5 + 100 * 0.5) / 1 = 150.
  const float da = static_cast<float>(d[3]) / 255.0f * (1 - a);
  const float oa = a + da;
  auto mix = [&](float s, std::uint8_t dc) {
    return static_cast<std::uint8_t>(
        std::clamp(std::lround((s * a + static_cast<float>(dc) * da) / oa), 0L, 255L));
  };
  d[0] = mix(r, d[0]);
  d[1] = mix(g, d[1]);
  d[2] = mix(b, d[2]);
  d[3] = static_cast<std::uint8_t>(std::clamp(std::lround(oa * 255.0f), 0L, 255L));
}

// A window onto box space: rgba starts at box pixel (x0, y0), which may be negative, and holds h
// rows of w pixels without padding.
struct Canvas {
  int x0 = 0, y0 = 0, w = 0, h = 0;  // in box pixels
  std::vector<std::uint8_t> rgba;

  /// Draws a straight-alpha RGBA32 picture with its top-left at box pixel (x, y), colour and
  /// alpha multiplied by `color` (colour only when `recolour`).
  void Paint(const std::uint8_t* src, int sw, int sh, int pitch, int x, int y, Color color,
             bool recolour) {
    for (int row = 0; row < sh; ++row) {
      const int cy = y + row - y0;
      if (cy < 0 || cy >= h) continue;
      // Each row starts from the pitch, as a surface's rows may be longer than sw * 4 bytes.
      const std::uint8_t* s = src + static_cast<size_t>(row) * static_cast<size_t>(pitch);
      // The source pointer moves in the loop header, so skipped pixels still advance it.
      for (int col = 0; col < sw; ++col, s += 4) {
        const int cx = x + col - x0;
        if (cx < 0 || cx >= w || s[3] == 0) continue;
        std::uint8_t* d =
            rgba.data() +
            (static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)) * 4;
        const float a = static_cast<float>(s[3]) / 255.0f * color.a;
        if (recolour) {
          // The source's own colour is ignored here: a glyph supplies its coverage through alpha,
          // and `color` supplies the rest.
          Over(d, color.r * 255, color.g * 255, color.b * 255, a);
        } else {
          Over(d, s[0], s[1], s[2], a);
        }
      }
    }
  }
};

/// SDL_ttf's output as RGBA32 bytes.
Surface ToRgba(SDL_Surface* drawn) {
  // Makes a converted copy and does not take over `drawn`, which the caller still frees; null
  // passes through as null.
  if (!drawn) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

// Picks an em, cuts the runs into atoms, breaks them into lines, renders merged segments, then
// paints and crops one texture. Returns an image without a texture when nothing visible results.
// Expects the checks done in Render: fonts ready, a positive box and font size.
TextImage SdlText::Lay(const TextBlock& block, Vec2 box, Color tint, bool tinted) {
  TextImage image;
  image.tint = tint;
  Fonts& f = *fonts_;
  // The em whose ascenders and descenders, as FreeType draws them at that size, fit the line.
  const float inkSpan = f.inkAscent + f.inkDescent;
  // First guess from the reaches measured at 100 pixels. With the default span of 1.05, a font
  // size of 40 gives 38.
  int em = std::clamp(static_cast<int>(block.fontSize / inkSpan), 1, kMaxEm);
  int inkUp = 0, inkDown = 0;
  // Rounding at a small size can make the real glyphs taller than the guess, so the em steps down
  // until they fit or reaches 1. inkUp and inkDown are left holding the chosen em's values, which
  // place the baseline later.
  for (;; --em) {
    TTF_Font* font = f.Sized(kRegular, em);
    inkUp = 0;
    inkDown = 0;
    for (char32_t c : std::u32string_view(kInkLetters)) {
      int minx, maxx, miny, maxy, advance;
      if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        inkUp = std::max(inkUp, maxy);
        inkDown = std::max(inkDown, -miny);
      }
    }
    if (em <= 1 || static_cast<float>(inkUp + inkDown) <= block.fontSize) break;
  }
  // At em 38 the scale is 38 / 109, about 0.35.
  const float emojiScale = static_cast<float>(em) / kEmojiStrike;
  TTF_Font* regular = f.Sized(kRegular, em);

  // Cut the runs into words, spaces and breaks, each in one face and colour.
  std::vector<Atom> atoms;
  for (const TextRun& run : block.runs) {
    const int face = (run.bold ? kBold : 0) | (run.italic ? kItalic : 0);
    Color color = run.color;
    // A tinted picture is drawn white, and image.tint carries the colour, so one picture serves
    // many colours.
    if (tinted) color = Color(1, 1, 1, color.a);
    // The strongest alpha goes into the tint and runs keep their share of it: 0.4 and 0.8 under a
    // tint of 0.8 become 0.5 and 1.
    if (tint.a > 0) color.a = std::min(1.0f, color.a / tint.a);
    // Starts afresh for each run, so a joiner that opens a run is not attached to an emoji from
    // the run before.
    bool lastEmoji = false;
    for (size_t i = 0; i < run.text.size();) {
      // NextCodepoint moves i past the character, which is why the loop header has no step and
      // `continue` is enough.
      const char32_t cp = NextCodepoint(run.text, i);
      AtomKind kind = AtomKind::Word;
      bool emoji = false;
      if (cp == '\n') {
        kind = AtomKind::Break;
      } else if (cp == ' ' || cp == '\t') {
        kind = AtomKind::Space;
      } else if (cp == '\r') {
        continue;
      } else if (JoinsEmoji(cp) && !TTF_GlyphIsProvided32(regular, cp)) {
        if (!lastEmoji) continue;  // nothing to join: leave it out
        // The joiner stays in the emoji's own string, so SDL_ttf receives the sequence in one
        // piece.
        emoji = true;
      } else if (f.emoji && !TTF_GlyphIsProvided32(regular, cp) &&
                 TTF_GlyphIsProvided32(f.emoji, cp)) {
        // The emoji font is used just for characters the regular face lacks. A character in
        // neither stays in the text face.
        emoji = true;
      }
      lastEmoji = emoji;
      // Breaks are not merged, so two newlines in a row leave an empty line between them.
      const bool extend = !atoms.empty() && kind != AtomKind::Break && atoms.back().kind == kind &&
                          atoms.back().face == face && atoms.back().emoji == emoji &&
                          atoms.back().color == color;
      if (!extend) {
        Atom& atom = atoms.emplace_back();
        atom.kind = kind;
        atom.face = face;
        atom.emoji = emoji;
        atom.color = color;
      }
      if (kind == AtomKind::Space) {
        // A tab becomes one space.
        atoms.back().text += ' ';
      } else if (kind == AtomKind::Word) {
        AppendUtf8(atoms.back().text, cp);
      }
    }
  }
  // Width in box pixels. Emoji are measured at their strike size and scaled, as their font is not
  // resized.
  auto measure = [&](const std::string& text, int face, bool emoji) -> float {
    int w = 0;
    if (text.empty()) return 0;
    if (emoji) {
      TTF_SizeUTF8(f.emoji, text.c_str(), &w, nullptr);
      return static_cast<float>(w) * emojiScale;
    }
    TTF_SizeUTF8(f.Sized(face, em), text.c_str(), &w, nullptr);
    return static_cast<float>(w);
  };
  for (Atom& atom : atoms) atom.width = measure(atom.text, atom.face, atom.emoji);

  // Break into lines: greedy, at spaces, when the next word would not fit the box.
  std::vector<std::vector<const Atom*>> lines(1);
  {
    float lineW = 0;
    // Spaces wait here until a word follows on the same line; those at a wrap or before a break
    // are dropped. Spaces that open the text or follow a break are kept as indentation.
    std::vector<const Atom*> spaces;
    bool lineHasWord = false;
    for (size_t i = 0; i < atoms.size();) {
      const Atom& atom = atoms[i];
      if (atom.kind == AtomKind::Break) {
        lines.emplace_back();
        lineW = 0;
        spaces.clear();
        lineHasWord = false;
        ++i;
        continue;
      }
      if (atom.kind == AtomKind::Space) {
        spaces.push_back(&atom);
        ++i;
        continue;
      }
      // Neighbouring Word atoms form one unbreakable word, so a change of face, colour or emoji
      // inside it makes no break. Atom i is a Word here, so `end` passes i and the outer loop
      // advances.
      size_t end = i;
      float wordW = 0;
      for (; end < atoms.size() && atoms[end].kind == AtomKind::Word; ++end) {
        wordW += atoms[end].width;
      }
      float spaceW = 0;
      for (const Atom* s : spaces) spaceW += s->width;
      // In a box of 200, a line of 150 plus a space of 10 and a word of 45 makes 205, over 200.5,
      // so the word moves down and the space goes. A word wider than the box still gets placed,
      // since a line without a word does not wrap. The half pixel absorbs rounding.
      if (block.wrap && lineHasWord && lineW + spaceW + wordW > box.x + 0.5f) {
        lines.emplace_back();
        lineW = 0;
        spaces.clear();
        spaceW = 0;
      }
      for (const Atom* s : spaces) lines.back().push_back(s);
      spaces.clear();
      // The lines point into `atoms`, which must not grow from here on, or the pointers would
      // dangle.
      for (size_t k = i; k < end; ++k) lines.back().push_back(&atoms[k]);
      lineW += spaceW + wordW;
      lineHasWord = true;
      i = end;
    }
  }

  // Merge each line into segments drawn by one call, and place them.
  const float lineH = block.fontSize;
  const float pitch = lineH * block.lineSpacing;
  // Centres the ink in the line box and drops to the baseline: for a line of 40 with 29 up and 8
  // down, floor(1.5) + 29 = 30.
  const float baselineDown =
      std::floor((lineH - static_cast<float>(inkUp + inkDown)) * 0.5f) + static_cast<float>(inkUp);
  // Alignment counts row by row through a 3x3 grid: 5 is column 2, row 1, so right and middle.
  const int column = static_cast<int>(block.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(block.alignment) / 3;     // upper, middle, lower
  // Line spacing stretches the steps between lines, not the last line. Three lines of 40 at
  // spacing 1.5 take 40 + 60 * 2 = 160; centred in a box of 200 they start at 20. Text taller than
  // the box gives a negative top and spills out.
  const float blockH = lineH + pitch * static_cast<float>(lines.size() - 1);
  const float top = row == 0 ? 0 : row == 1 ? (box.y - blockH) * 0.5f : box.y - blockH;

  // One rendered segment, with its top-left corner in box pixels.
  struct Placed {
    Surface pixels;
    int x, y;
    Color color;
    bool recolour;
  };
  std::vector<Placed> placed;
  // The bounds begin as the whole box and can just grow, so the canvas covers the box even when
  // the text is small.
  int minX = 0, minY = 0, maxX = static_cast<int>(std::ceil(box.x)),
      maxY = static_cast<int>(std::ceil(box.y));
  for (size_t li = 0; li < lines.size(); ++li) {
    Line line;
    for (const Atom* atom : lines[li]) {
      // The atom kind is ignored here: words and spaces of one look share a string and a single
      // render call.
      if (!line.segments.empty() && line.segments.back().face == atom->face &&
          line.segments.back().emoji == atom->emoji && line.segments.back().color == atom->color) {
        line.segments.back().text += atom->text;
      } else {
        line.segments.push_back({atom->text, atom->face, atom->emoji, atom->color, 0, 0});
      }
    }
    // Trailing spaces take no room in the alignment.
    while (!line.segments.empty()) {
      std::string& t = line.segments.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (!t.empty()) break;
      line.segments.pop_back();
    }
    for (Segment& s : line.segments) {
      s.x = line.width;
      // Measured again as merged text, because kerning across the joins can make it differ from
      // the sum of the atoms.
      s.width = measure(s.text, s.face, s.emoji);
      line.width += s.width;
    }
    const float left = column == 0   ? 0
                       : column == 1 ? (box.x - line.width) * 0.5f
                                     : box.x - line.width;
    // Both parts are whole numbers, so baselines fall on whole pixels and the lines look alike.
    const float baseline = std::floor(top + pitch * static_cast<float>(li)) + baselineDown;
    for (const Segment& s : line.segments) {
      // A segment of spaces has already pushed the next one along through s.x; there is nothing to
      // draw for it.
      if (s.text.find_first_not_of(' ') == std::string::npos) continue;
      // White glyphs leave the shape in alpha, and Paint adds the run's colour.
      const SDL_Color white{255, 255, 255, 255};
      Placed p;
      p.color = s.color;
      p.recolour = !s.emoji;
      p.x = static_cast<int>(std::lround(left + s.x));
      if (!s.emoji) {
        TTF_Font* font = f.Sized(s.face, em);
        p.pixels = ToRgba(Surface(TTF_RenderUTF8_Blended(font, s.text.c_str(), white)).get());
        // SDL_ttf puts the baseline one font ascent below the surface's top.
        p.y = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(font);
      } else {
        Surface drawn =
            ToRgba(Surface(TTF_RenderUTF8_Blended(f.emoji, s.text.c_str(), white)).get());
        if (!drawn) continue;
        // Colour glyphs come premultiplied; straighten them before resampling.
        auto* px = static_cast<std::uint8_t*>(drawn->pixels);
        for (int y = 0; y < drawn->h; ++y) {
          std::uint8_t* q = px + static_cast<size_t>(y) * static_cast<size_t>(drawn->pitch);
          for (int x = 0; x < drawn->w; ++x, q += 4) {
            const int a = q[3];
            for (int c = 0; c < 3; ++c) {
              // Divides the alpha back out with rounding: 64 at alpha 128 gives (16320 + 64) / 128
              // = 128. The zero case avoids dividing by zero, and the min stops a channel brighter
              // than its alpha from wrapping.
              q[c] =
                  a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (q[c] * 255 + a / 2) / a));
            }
          }
        }
        // At least one pixel a side, so a tiny font size still gives a valid surface.
        const int w = std::max(1, static_cast<int>(std::lround(drawn->w * emojiScale)));
        const int h = std::max(1, static_cast<int>(std::lround(drawn->h * emojiScale)));
        Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        // Four channels with alpha as number 3 and no premultiplied flag, so the resampler weights
        // colours by alpha and clear pixels do not tint the edges.
        if (!scaled || !stbir_resize_uint8_srgb(px, drawn->w, drawn->h, drawn->pitch,
                                                static_cast<std::uint8_t*>(scaled->pixels), w, h,
                                                scaled->pitch, 4, 3, 0)) {
          continue;
        }
        p.pixels = std::move(scaled);
        p.y = static_cast<int>(
            std::lround(baseline - static_cast<float>(TTF_FontAscent(f.emoji)) * emojiScale));
      }
      if (!p.pixels) continue;
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x + p.pixels->w);
      maxY = std::max(maxY, p.y + p.pixels->h);
      placed.push_back(std::move(p));
    }
  }
  if (placed.empty()) return image;

  // Paint on a canvas of the box and everything placed, then crop to the box and the ink.
  const int boxW = static_cast<int>(std::ceil(box.x)), boxH = static_cast<int>(std::ceil(box.y));
  Canvas canvas;
  // Ink may reach at most kMaxSide pixels beyond any side of the box: a minX of -5000 becomes
  // -4096, and Paint clips what lies outside.
  canvas.x0 = std::max(minX, -kMaxSide);
  canvas.y0 = std::max(minY, -kMaxSide);
  canvas.w = std::min(maxX, boxW + kMaxSide) - canvas.x0;
  canvas.h = std::min(maxY, boxH + kMaxSide) - canvas.y0;
  canvas.rgba.assign(static_cast<size_t>(canvas.w) * static_cast<size_t>(canvas.h) * 4, 0);
  for (const Placed& p : placed) {
    canvas.Paint(static_cast<const std::uint8_t*>(p.pixels->pixels), p.pixels->w, p.pixels->h,
                 p.pixels->pitch, p.x, p.y, p.color, p.recolour);
  }
  // The crop starts as the box and widens where ink leaves it: ink from -3 to 210 in a box 200
  // wide gives a picture 213 wide.
  int inkL = 0, inkT = 0, inkR = boxW, inkB = boxH;  // box pixels, always kept
  bool any = false;
  for (int y = 0; y < canvas.h; ++y) {
    for (int x = 0; x < canvas.w; ++x) {
      if (canvas.rgba[(static_cast<size_t>(y) * static_cast<size_t>(canvas.w) +
                       static_cast<size_t>(x)) *
                          4 +
                      3] == 0) {
        continue;
      }
      any = true;
      inkL = std::min(inkL, x + canvas.x0);
      // Right and bottom edges are exclusive, hence the + 1.
      inkR = std::max(inkR, x + canvas.x0 + 1);
      inkT = std::min(inkT, y + canvas.y0);
      inkB = std::max(inkB, y + canvas.y0 + 1);
    }
  }
  if (!any) return image;
  // Keeps the crop within the canvas, so the row copies below read inside its buffer.
  inkL = std::max(inkL, canvas.x0);
  inkT = std::max(inkT, canvas.y0);
  inkR = std::min(inkR, canvas.x0 + canvas.w);
  inkB = std::min(inkB, canvas.y0 + canvas.h);
  const int w = inkR - inkL, h = inkB - inkT;
  if (w <= 0 || h <= 0) return image;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y) {
    std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
                canvas.rgba.data() +
                    (static_cast<size_t>(y + inkT - canvas.y0) * static_cast<size_t>(canvas.w) +
                     static_cast<size_t>(inkL - canvas.x0)) *
                        4,
                static_cast<size_t>(w) * 4);
  }
  image.texture = std::make_shared<Texture>("text", w, h, std::move(rgba));
  // Offset of the picture from the box's top-left corner, negative when ink sticks out on that
  // side.
  image.left = static_cast<float>(inkL);
  image.top = static_cast<float>(inkT);
  image.width = static_cast<float>(w);
  image.height = static_cast<float>(h);
  ++renders_;
  return image;
}

// =============================================================================================
// [cache]
// =============================================================================================

const TextImage* SdlText::Render(const TextBlock& block, Vec2 box) {
  if (!Ready()) return nullptr;
  // The negated comparisons turn away NaN as well as zero and negative sizes.
  if (!(box.x > 0) || !(box.y > 0) || !(block.fontSize > 0)) return nullptr;
  // Whole-pixel boxes let layouts that differ by a fraction share an entry: 199.8 and 200.2 both
  // become 200.
  box = Vec2(std::min(std::round(box.x), 16384.0f), std::min(std::round(box.y), 16384.0f));
  if (box.x < 1 || box.y < 1) return nullptr;
  // insert reports whether the name is new, so an unknown font is logged once rather than at each
  // call.
  if (block.font != "Andika" && fonts_->unknownNames.insert(block.font).second) {
    Log::Warning(fmt::format("Text: no font '{}'; Andika is used instead", block.font));
  }

  // What the picture does not need to hold: the strongest alpha, and one colour shared by all
  // runs (not when the text may hold emoji, whose colours are their own).
  float alpha = 0;
  bool oneColour = true, maybeEmoji = false;
  const TextRun* first = nullptr;
  for (const TextRun& run : block.runs) {
    if (run.text.empty()) continue;
    alpha = std::max(alpha, run.color.a);
    if (!first) first = &run;
    oneColour = oneColour && run.color.r == first->color.r && run.color.g == first->color.g &&
                run.color.b == first->color.b;
    // In UTF-8, lead bytes from 0xE2 start characters from U+2000 up, and continuation bytes stay
    // below 0xC0. Accented Latin letters therefore remain tintable, while a curly quote counts as
    // a possible emoji and merely loses the shared tint.
    for (char c : run.text) maybeEmoji = maybeEmoji || static_cast<unsigned char>(c) >= 0xE2;
  }
  if (!first || !(alpha > 0)) return nullptr;
  const bool tinted = oneColour && !maybeEmoji;
  Color tint(1, 1, 1, std::min(alpha, 1.0f));
  if (tinted) tint = Color(first->color.r, first->color.g, first->color.b, tint.a);

  std::string& key = keyScratch_;
  // The key covers what shapes the picture and leaves out the tint, so the same words in red and
  // in blue find one entry.
  key = fmt::format("{}|{}|{}|{}|{}|{}x{}|{}", block.font, std::lround(block.fontSize),
                    static_cast<int>(block.alignment), block.lineSpacing, block.wrap, box.x, box.y,
                    tinted);
  for (const TextRun& run : block.runs) {
    auto byte = [](float v) {
      return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    const Color c = tinted ? Color(1, 1, 1, run.color.a) : run.color;
    // Alpha is stored relative to the tint, so a fading text keeps its key. The length before the
    // text keeps run borders clear even when the text itself contains separators.
    fmt::format_to(std::back_inserter(key), "|{},{},{},{},{}{}:{}:", byte(c.r), byte(c.g),
                   byte(c.b), byte(c.a / tint.a), run.bold, run.italic, run.text.size());
    key += run.text;
  }
  if (auto it = index_.find(key); it != index_.end()) {
    // Moves the entry to the front as most recently used; splice keeps list iterators valid, so
    // index_ needs no update.
    lru_.splice(lru_.begin(), lru_, it->second);
    // The entry may have been made with another colour or alpha, so the tint is set on each hit.
    // This also changes what an earlier caller's pointer to the same entry shows.
    it->second->image.tint = tint;
    return it->second->image.texture ? &it->second->image : nullptr;
  }

  // Images without a texture are cached too, so text that draws nothing is not laid out again.
  Entry entry;
  entry.key = key;
  entry.image = Lay(block, box, tint, tinted);
  entry.bytes = entry.key.size() + (entry.image.texture ? entry.image.texture->Pixels().size() : 0);
  bytes_ += entry.bytes;
  lru_.push_front(std::move(entry));
  // Done after push_front, when begin() is the new entry.
  index_[lru_.front().key] = lru_.begin();
  Trim();
  // The pointer leads into the cache and lasts until Trim drops the entry, which a later Render
  // may cause.
  return lru_.front().image.texture ? &lru_.front().image : nullptr;
}

void SdlText::Trim() {
  // The entry just made (at the front) always stays.
  while (lru_.size() > 1 &&
         (lru_.size() > std::max<size_t>(config_.cacheEntries, 1) || bytes_ > config_.cacheBytes)) {
    // Drops the least recently used entry until both limits hold. Its size and key are read before
    // pop_back destroys them. A picture larger than cacheBytes can remain as the sole entry.
    bytes_ -= lru_.back().bytes;
    index_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

}  // namespace Engine
