// Audio for the desktop backend through SDL_mixer: each engine voice plays on a mixer channel
// (more channels are allocated when all are busy); effects and voices are decoded once (OGG or
// WAV) and kept. Music streams from its file on the mixer's music stream, a little decoded at a
// time; a second piece of music while one streams is decoded whole and plays on a channel.
// A machine without an audio device gets no backend: the engine plays silently after one
// warning.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace Engine {

/// Opens the audio device; null (after one warning line) when there is none.
std::shared_ptr<AudioBackend> OpenSdlAudio();

}  // namespace Engine
