// SdlText: lays out the draw list's text blocks with SDL_ttf and renders each into a picture
// that a backend maps onto the text box (docs/drawing.md, "Text blocks").
//
// Features:
//  - the Andika font (regular, bold, italic, bold italic; a missing style is made by SDL_ttf
//    from the regular face), colour per run, '\n', the nine alignments, word wrap at the box
//    width (a word wider than the box gets a line of its own and runs over), line spacing;
//  - font size = line height in screen pixels: the glyphs are sized so that the reach of the
//    font's ascenders and descenders (b, d, g, p...) is `fontSize` pixels and sits in the line
//    box, and lines are `fontSize * lineSpacing` apart;
//  - colour emoji for code points Andika lacks, from Noto Color Emoji (one 109 px bitmap
//    strike: drawn at that size, straightened from SDL_ttf's premultiplied alpha and resampled
//    to the line's size);
//  - pictures are straight-alpha RGBA, cropped to the box plus whatever ink runs over it, and
//    cached by (block, box size) in a bounded cache; a run's alpha and a common colour are
//    passed back as a tint, so fading or recolouring a text does not render it again;
//  - a missing font logs one error line; texts then draw nothing and the game plays on.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"

namespace Engine {

struct SdlTextConfig {
  /// Font files; empty ones are looked for where fonts-sil-andika and
  /// fonts-noto-color-emoji install them.
  std::string regular, bold, italic, boldItalic, emoji;
  /// Cached pictures kept at most (by count and by bytes).
  size_t cacheEntries = 128;
  size_t cacheBytes = 64u << 20;
};

/// A text block rendered for one box.
struct TextImage {
  TextureRef texture;  ///< straight-alpha RGBA
  /// Where the picture lies, in the box's own pixels from its top-left corner (x right, y
  /// down); it covers the box and any ink that runs over it.
  float left = 0, top = 0, width = 0, height = 0;
  Color tint;  ///< multiplies the picture when drawn
};

class SdlText {
 public:
  /// Opens the fonts (SDL_ttf needs no window). A missing main font logs one error line.
  explicit SdlText(SdlTextConfig config = {});
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  /// True when the main font is open (texts can be drawn).
  bool Ready() const;
  /// The block laid out in a box of `box` pixels; null when nothing shows (no font, no
  /// visible text, no box). The pointer stays valid until the next Render call.
  const TextImage* Render(const TextBlock& block, Vec2 box);

  size_t CachedImages() const { return lru_.size(); }
  /// Pictures rendered (cache misses) since start.
  std::uint64_t RenderCount() const { return renders_; }

 private:
  struct Fonts;
  struct Entry {
    std::string key;
    TextImage image;
    size_t bytes = 0;
  };
  TextImage Lay(const TextBlock& block, Vec2 box, Color tint, bool tinted);
  void Trim();

  SdlTextConfig config_;
  std::unique_ptr<Fonts> fonts_;
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  size_t bytes_ = 0;
  std::uint64_t renders_ = 0;
  std::string keyScratch_;
};

}  // namespace Engine
