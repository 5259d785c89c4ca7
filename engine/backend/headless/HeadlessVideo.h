// HeadlessVideo: the video decoder of runs without a window. It knows a clip's length, size
// and frame rate from the manifest and fills the target texture with a plain picture whose
// colour changes with the frame index, once per new frame.
//
// Features: scripted open failures, counts of opens and pictures for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <array>  // Required for: std::array
#include "engine/video/VideoDecoder.h"

namespace Engine {

class HeadlessVideo {
 public:
  /// Makes the headless decoders and installs them as the current world's video decoders.
  static std::shared_ptr<HeadlessVideo> Install();

  /// The plain colour of picture number `frame` (RGBA8).
  static std::array<uint8_t, 4> FrameColor(long frame);

  /// From now on opening this clip fails.
  void FailToOpen(std::string clip) { failing_.insert(std::move(clip)); }
  int Opens() const { return opens_; }
  /// Pictures written into textures so far.
  int PicturesShown() const { return pictures_; }

 private:
  class Decoder;
  std::set<std::string, std::less<>> failing_;
  int opens_ = 0;
  int pictures_ = 0;
};

}  // namespace Engine
