#include "engine/tween/TextTypingValue.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Byte length of the code point that starts with `lead`.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte: count it alone rather than lose text
}

// The byte lengths of the prefixes with 0, 1, 2... letters; a tag before a letter belongs to
// that letter's prefix, tags after the last letter to the full text.
std::vector<size_t> Cuts(const std::string& text) {
  std::vector<size_t> cuts{0};
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    i = std::min(text.size(), i + CodePointLength(static_cast<unsigned char>(text[i])));
    cuts.push_back(i);
  }
  cuts.back() = text.size();  // trailing tags are shown with the last letter
  return cuts;
}
}  // namespace

TextTypingValue::TextTypingValue(std::function<void(const std::string&)> setter, std::string text)
    : setter_(std::move(setter)), text_(std::move(text)), cuts_(Cuts(text_)) {
  shown_.reserve(text_.size());
}

void TextTypingValue::Apply(float t, int increments) {
  (void)increments;
  const int letters = static_cast<int>(cuts_.size()) - 1;
  const int n =
      std::clamp(static_cast<int>(std::floor(t * static_cast<float>(letters) + 1e-4f)), 0, letters);
  if (n == lastLetters_) return;
  lastLetters_ = n;
  shown_.assign(text_, 0, cuts_[static_cast<size_t>(n)]);
  if (setter_) setter_(shown_);
}

int TextTypingValue::CountCodePoints(const std::string& text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    i += CodePointLength(static_cast<unsigned char>(text[i]));
  }
  return n;
}

int TextTypingValue::CountLetters(const std::string& text) {
  return static_cast<int>(Cuts(text).size()) - 1;
}

std::string TextTypingValue::Prefix(const std::string& text, int letters) {
  const std::vector<size_t> cuts = Cuts(text);
  const int n = std::clamp(letters, 0, static_cast<int>(cuts.size()) - 1);
  return text.substr(0, cuts[static_cast<size_t>(n)]);
}

}  // namespace Engine
