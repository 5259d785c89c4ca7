/*
 * Fills textures with one flat colour taken from the frame index. The installed factory makes
 * decoders that share one recorder, which holds the clips told to fail and the counts. Open copies
 * the clip's size and rate into the decoder and FrameAt works from them, so Open comes first.
 */
#include "engine/backend/headless/HeadlessVideo.h"

#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoSystem.h"

namespace Engine {

class HeadlessVideo::Decoder : public VideoDecoder {
 public:
  explicit Decoder(std::shared_ptr<HeadlessVideo> owner) : owner_(std::move(owner)) {}

  bool Open(const VideoClip& clip) override {
    if (owner_->failing_.contains(clip.Name())) return false;
    ++owner_->opens_;
    length_ = clip.Length();
    width_ = clip.Width();
    height_ = clip.Height();
    fps_ = clip.FrameRate();
    return true;
  }

  double Length() const override { return length_; }

  void FrameAt(double seconds, Texture& target) override {
    // The nudge absorbs rounding: a product of 2.9999999 still gives frame 3.
    const long frame = static_cast<long>(std::floor(seconds * fps_ + 1e-6));
    // Both must match, since a different texture needs painting even for the same frame.
    if (frame == shownFrame_ && target.Id() == shownTexture_) return;  // same picture
    shownFrame_ = frame;
    shownTexture_ = target.Id();
    const auto color = FrameColor(frame);
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      for (size_t k = 0; k < 4; ++k) pixels[i + k] = color[k];
    }
    target.SetPixels(width_, height_, std::move(pixels));
    ++owner_->pictures_;
  }

 private:
  std::shared_ptr<HeadlessVideo> owner_;
  double length_ = 0;
  int width_ = 0, height_ = 0;
  double fps_ = 30;
  long shownFrame_ = -1;
  uint64_t shownTexture_ = 0;
};

std::shared_ptr<HeadlessVideo> HeadlessVideo::Install() {
  auto video = std::make_shared<HeadlessVideo>();
  // Decoders hold the recorder, so it outlives the world's factory if a test drops it.
  VideoSystem::Get().SetDecoderFactory([video] { return std::make_unique<Decoder>(video); });
  return video;
}

std::array<uint8_t, 4> HeadlessVideo::FrameColor(long frame) {
  // Red wraps after 256 frames, so frame 256 looks like frame 0, but neighbouring frames differ.
  return {static_cast<uint8_t>(frame & 0xFF), 0x40, 0x80, 0xFF};
}

}  // namespace Engine
