// Video for the desktop backend: FFmpeg (libavformat, libavcodec, libswscale) decodes on a worker
// thread a few frames ahead; each engine frame takes the newest decoded picture that is due and
// hands it to the player's texture. One decoder per play, so playing again starts afresh.
#pragma once

#include <memory>

#include "engine/video/VideoDecoder.h"

namespace Engine {

/// Makes FFmpeg decoders, for VideoSystem::SetDecoderFactory.
VideoDecoderFactory FfmpegDecoderFactory();

}  // namespace Engine
