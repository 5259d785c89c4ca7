/*
 * Names a slot's clip; a lost source reads as no clip.
 */
#include "game/audio/Audio.h"

namespace Zenk::Audio {

std::string Audio::NameClip() const {
  Engine::AudioSource* source = source_.Get();
  return source && source->Clip() ? source->Clip()->Name() : std::string();
}

}  // namespace Zenk::Audio
