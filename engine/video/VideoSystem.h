// VideoSystem: the world's video state: the decoder factory a backend installs, and the
// enabled players, advanced once per frame in the Animate phase at SystemOrder::kVideo.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/video/VideoDecoder.h"

namespace Engine {

class VideoPlayer;

class VideoSystem : public Service {
 public:
  explicit VideoSystem(World& world);

  /// The current world's video system.
  static VideoSystem& Get();

  /// How players get a decoder from now on (empty: none, players only keep time).
  void SetDecoderFactory(VideoDecoderFactory factory) { factory_ = std::move(factory); }
  /// A new decoder, or null when none is installed.
  std::unique_ptr<VideoDecoder> MakeDecoder() const { return factory_ ? factory_() : nullptr; }

 private:
  friend class VideoPlayer;
  void Add(VideoPlayer* player);
  void Remove(VideoPlayer* player);
  void Tick();

  VideoDecoderFactory factory_;
  std::vector<Ref<VideoPlayer>> players_;  // enabled players, in the order they were enabled
};

}  // namespace Engine
