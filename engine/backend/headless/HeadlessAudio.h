// HeadlessAudio: the audio backend of runs without a sound device (tests, automation). It
// sounds nothing and records every play, stop and natural end with its frame number, clip,
// loop flag, output group and gain. A non-looping voice ends after its clip's length in the
// engine's unscaled time, which the headless loop advances by its fixed step.
//
// Features: voice timing, gain tracking, scripted decode failures, a JSON dump of the record.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Json.h"

namespace Engine {

struct AudioRecord {
  enum class Kind { Play, Stop, End };  ///< End: a non-looping voice ran out on its own
  Kind kind = Kind::Play;
  int64_t frame = 0;
  uint64_t voice = 0;
  std::string clip;
  bool loop = false;
  std::string group;
  float gain = 1.0f;  ///< at the play; for Stop and End the gain last set
  std::string source;
};

/// "play", "stop" or "end".
const char* AudioRecordKindName(AudioRecord::Kind kind);

class HeadlessAudio : public AudioBackend {
 public:
  /// Makes a recorder and installs it as the current world's audio backend.
  static std::shared_ptr<HeadlessAudio> Install();

  // Queries --------------------------------------------------------------------------------
  const std::vector<AudioRecord>& Records() const { return records_; }
  /// The records of one kind, of one clip when `clip` is not empty, in order.
  std::vector<AudioRecord> RecordsOf(AudioRecord::Kind kind, std::string_view clip = {}) const;
  /// How many times the clip was started.
  int PlayCount(std::string_view clip) const;
  /// True while some voice of that clip sounds.
  bool IsClipPlaying(std::string_view clip) const;
  /// Clip names of the voices sounding now, in the order they started.
  std::vector<std::string> PlayingClips() const;
  /// The current gain of a sounding voice; -1 when it is not sounding.
  float VoiceGain(uint64_t voice) const;
  /// Forgets the record (voices keep sounding).
  void ClearRecords() { records_.clear(); }
  /// The whole record as {"records": [{"kind", "frame", "voice", "clip", ...}]}.
  Json ToJson() const;

  /// From now on decoding this clip fails (the clip then plays as silence).
  void FailToDecode(std::string clip) { failing_.insert(std::move(clip)); }

  // AudioBackend -----------------------------------------------------------------------------
  bool LoadClip(const AudioClip& clip) override;
  void Play(const AudioVoiceStart& start) override;
  void Stop(uint64_t voice) override;
  void SetGain(uint64_t voice, float gain) override;
  bool IsPlaying(uint64_t voice) const override;
  void Release(uint64_t voice) override;

 private:
  struct Voice {
    AudioRecord started;
    double startedAt = 0;
    float length = 0;
    float gain = 1.0f;
  };
  void Finish(uint64_t voice, AudioRecord::Kind kind);

  std::vector<AudioRecord> records_;
  std::map<uint64_t, Voice> voices_;  // sounding (or ended but not yet released)
  std::set<std::string, std::less<>> failing_;
};

}  // namespace Engine
