// Video for the desktop backend: WebM files with VP8 or VP9 pictures, read by libwebm's parser,
// decoded by libvpx and turned into RGBA by libyuv, on a worker thread a few frames ahead; each
// engine frame takes the newest decoded picture that is due and hands it to the player's
// texture. One decoder per play, so playing again starts afresh. These three small libraries
// are all the video costs the program at start-up.
#pragma once

#include <memory>

#include "engine/video/VideoDecoder.h"

namespace Engine {

/// Makes WebM decoders, for VideoSystem::SetDecoderFactory. A window shows whatever frame is
/// ready (`waitForFrames` false); a headless run waits for the frame that is due, so its
/// pictures depend only on the game clock.
VideoDecoderFactory WebmDecoderFactory(bool waitForFrames = false);

}  // namespace Engine
