/*
 * Keeps a table of voices and a growing log of what happened to them. Play adds to both, SetGain
 * changes the voice alone, and Stop and Release end in Finish, which logs a closing record and
 * drops the voice. Whether a voice still sounds is worked out from the clock when asked, so one
 * that has run out stays in the table until Stop or Release is called for it.
 */
#include "engine/backend/headless/HeadlessAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
// Rounding in that sum can leave it a hair short: sixty steps may add up to 0.9999999, and a 1 s
// voice would then last one frame too long.
constexpr double kEndSlack = 1e-6;  // unscaled time is a sum of fixed steps
}

const char* AudioRecordKindName(AudioRecord::Kind kind) {
  switch (kind) {
    case AudioRecord::Kind::Play: return "play";
    case AudioRecord::Kind::Stop: return "stop";
    case AudioRecord::Kind::End: return "end";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "?";
}

std::shared_ptr<HeadlessAudio> HeadlessAudio::Install() {
  auto audio = std::make_shared<HeadlessAudio>();
  AudioSystem::Get().SetBackend(audio);
  return audio;
}

std::vector<AudioRecord> HeadlessAudio::RecordsOf(AudioRecord::Kind kind,
                                                  std::string_view clip) const {
  std::vector<AudioRecord> out;
  for (const auto& r : records_) {
    if (r.kind == kind && (clip.empty() || r.clip == clip)) out.push_back(r);
  }
  return out;
}

int HeadlessAudio::PlayCount(std::string_view clip) const {
  return static_cast<int>(RecordsOf(AudioRecord::Kind::Play, clip).size());
}

bool HeadlessAudio::IsClipPlaying(std::string_view clip) const {
  for (const auto& [id, v] : voices_) {
    // The name alone is not enough: a voice past its length may still be in the table.
    if (v.started.clip == clip && IsPlaying(id)) return true;
  }
  return false;
}

std::vector<std::string> HeadlessAudio::PlayingClips() const {
  std::vector<std::string> out;
  for (const auto& [id, v] : voices_) {  // ids rise with every play: map order is start order
    if (IsPlaying(id)) out.push_back(v.started.clip);
  }
  return out;
}

float HeadlessAudio::VoiceGain(uint64_t voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && IsPlaying(voice) ? it->second.gain : -1.0f;
}

Json HeadlessAudio::ToJson() const {
  Json list = Json::array();
  for (const auto& r : records_) {
    list.push_back({{"kind", AudioRecordKindName(r.kind)},
                    {"frame", r.frame},
                    {"voice", r.voice},
                    {"clip", r.clip},
                    {"loop", r.loop},
                    {"group", r.group},
                    {"gain", r.gain},
                    {"source", r.source}});
  }
  return Json{{"records", std::move(list)}};
}

bool HeadlessAudio::LoadClip(const AudioClip& clip) { return !failing_.contains(clip.Name()); }

void HeadlessAudio::Play(const AudioVoiceStart& start) {
  AudioRecord record{.kind = AudioRecord::Kind::Play,
                     .frame = Time::FrameCount(),
                     .voice = start.voice,
                     .clip = start.clip ? start.clip->Name() : std::string(),
                     .loop = start.loop,
                     .group = start.group,
                     .gain = start.gain,
                     .source = start.source};
  // Copied here because the voice keeps the record too, for Finish to build the closing one from.
  records_.push_back(record);
  // An id already in the table gets its voice replaced, with no closing record. A null clip gives
  // length 0, so unless it loops the voice is over at once.
  voices_[start.voice] = Voice{.started = std::move(record),
                               .startedAt = Time::UnscaledNow(),
                               .length = start.clip ? start.clip->Length() : 0.0f,
                               .gain = start.gain};
}

void HeadlessAudio::Stop(uint64_t voice) { Finish(voice, AudioRecord::Kind::Stop); }

void HeadlessAudio::Release(uint64_t voice) { Finish(voice, AudioRecord::Kind::End); }

void HeadlessAudio::SetGain(uint64_t voice, float gain) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

bool HeadlessAudio::IsPlaying(uint64_t voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (v.started.loop) return true;
  // A 0.5 s voice started at 2.0 sounds until just before 2.5.
  return Time::UnscaledNow() - v.startedAt < static_cast<double>(v.length) - kEndSlack;
}

void HeadlessAudio::Finish(uint64_t voice, AudioRecord::Kind kind) {
  auto it = voices_.find(voice);
  // An unknown or already finished voice logs nothing, so Stop followed by Release leaves one
  // closing record.
  if (it == voices_.end()) return;
  // Clip, loop flag, group and source carry over from the start; kind, frame and gain are set
  // anew.
  AudioRecord record = it->second.started;
  record.kind = kind;
  record.frame = Time::FrameCount();
  record.gain = it->second.gain;
  records_.push_back(std::move(record));
  voices_.erase(it);
}

}  // namespace Engine
