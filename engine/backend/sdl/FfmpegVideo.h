// Video for the desktop backend: FFmpeg (libavformat, libavcodec, libswscale) decodes on a worker
// thread a few frames ahead; each engine frame takes the newest decoded picture that is due and
// hands it to the player's texture. One decoder per play, so playing again starts afresh.
#pragma once

#include <memory>

#include "engine/video/VideoDecoder.h"

namespace Engine {

/// Makes FFmpeg decoders, for VideoSystem::SetDecoderFactory. A window shows whatever frame is
/// ready (`waitForFrames` false); a headless run waits for the frame that is due, so its
/// pictures depend only on the game clock.
VideoDecoderFactory FfmpegDecoderFactory(bool waitForFrames = false);

}  // namespace Engine
