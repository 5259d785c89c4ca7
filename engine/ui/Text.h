// Text: a string drawn in the object's rect with the game's font. Rich colour tags are read
// when richText is on: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color> (nested),
// and <b>, <i>; a tag that does not parse is shown as written.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  int fontSize = 14;  ///< canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font = "Andika";
  bool richText = true;
  float lineSpacing = 1.0f;
  bool wrap = true;

  /// The text cut into runs of one colour: the text's colour, or a tag's (its alpha times the
  /// text's alpha).
  std::vector<TextRun> Runs() const;

  void Populate(UiDrawContext& ctx) override;

 private:
  std::vector<TextRun> RunsIn(Color base) const;
  std::string text_;
};

/// Parses rich tags over a base colour (see Text); tagged colours take the base's alpha too.
std::vector<TextRun> ParseRichText(const std::string& text, Color base);
/// A colour name of rich text ("yellow", "red", ...), or a #RRGGBB / #RRGGBBAA code.
bool ParseRichColor(std::string_view value, Color& out);

}  // namespace Engine
