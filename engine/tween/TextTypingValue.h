// Typing a text: at progress t the first floor(t * letters) letters are shown. A letter is one
// UTF-8 code point; rich-text tags (<color=#ff0000>, </b>, ...) are not letters and are always
// written whole, so a half-typed text never shows a broken tag.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenValue.h"

namespace Engine {

class TextTypingValue final : public TweenValue {
 public:
  TextTypingValue(std::function<void(const std::string&)> setter, std::string text);

  void Start() override {}
  void Apply(float t, int increments) override;

  /// Code points of a text, tags included (the length of the string as written).
  static int CountCodePoints(const std::string& text);
  /// Letters of a text, tags not counted.
  static int CountLetters(const std::string& text);
  /// The text with only its first `letters` letters (tags before the cut kept whole).
  static std::string Prefix(const std::string& text, int letters);

 private:
  std::function<void(const std::string&)> setter_;
  std::string text_;
  std::vector<size_t> cuts_;  // byte length of the text with 0, 1, 2... letters
  std::string shown_;         // reused: no allocation once it has grown
  int lastLetters_ = -1;
};

}  // namespace Engine
