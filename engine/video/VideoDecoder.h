// VideoDecoder: what a video player asks of a backend. One decoder per play of a clip. The
// window backend decodes on a worker thread and hands over the newest frame; the headless one
// knows only the manifest. Without a decoder installed, players keep time and show nothing.
#pragma once

#include <functional>
#include <memory>

namespace Engine {

class Texture;
class VideoClip;

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;

  /// Opens the clip; false (the player then logs it once and plays nothing) when it cannot.
  virtual bool Open(const VideoClip& clip) = 0;
  /// The opened clip's length in seconds.
  virtual double Length() const = 0;
  /// Puts the picture shown at `seconds` into `target` (sized to the video). Called every frame
  /// while playing; a decoder may skip the work when the picture has not changed.
  virtual void FrameAt(double seconds, Texture& target) = 0;
};

using VideoDecoderFactory = std::function<std::unique_ptr<VideoDecoder>()>;

}  // namespace Engine
