#include "engine/video/VideoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/video/VideoSystem.h"

namespace Engine {

namespace {
constexpr double kEndSlack = 1e-6;  // time is a sum of fixed steps
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(VideoClipRef clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
  decoder_.reset();
}

double VideoPlayer::Length() const {
  if (decoder_) return decoder_->Length();
  return clip_ ? clip_->Length() : 0.0;
}

long VideoPlayer::Frame() const {
  const double fps = clip_ ? clip_->FrameRate() : 30.0;
  return static_cast<long>(std::floor(time_ * fps + kEndSlack));
}

void VideoPlayer::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, Length());
  if (playing_ || paused_) ShowFrame();
}

bool VideoPlayer::Prepare() {
  if (!clip_->Playable()) return false;  // said once, when it was found or failed
  if (!decoder_) {
    decoder_ = VideoSystem::Get().MakeDecoder();
    if (decoder_ && !decoder_->Open(*clip_)) {
      decoder_.reset();
      clip_->SetFailed("cannot be opened by the video decoder");
      return false;
    }
  }
  return true;
}

void VideoPlayer::Play() {
  if (!clip_) {
    Log::Error(fmt::format("VideoPlayer on '{}' has no clip to play", gameObject()->Path()));
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning(fmt::format("VideoPlayer on '{}' cannot play '{}' while disabled or inactive",
                             gameObject()->Path(), clip_->Name()));
    return;
  }
  if (playing_ || !Prepare()) return;
  if (time_ >= Length() - kEndSlack) time_ = 0;  // played to its end before: from the start
  playing_ = true;
  paused_ = false;
  lastNow_ = Time::Now();
  lastUnscaledNow_ = Time::UnscaledNow();
  ShowFrame();
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  decoder_.reset();
}

void VideoPlayer::ShowFrame() {
  if (target_ && decoder_) decoder_->FrameAt(time_, *target_);
}

void VideoPlayer::Advance() {
  if (!playing_) return;
  // The clock's own double sums: adding float frame deltas would drift by a frame over a
  // long clip. In the frame of Play the difference is 0.
  const double now = Time::Now(), unscaledNow = Time::UnscaledNow();
  time_ += unscaled_ ? unscaledNow - lastUnscaledNow_ : now - lastNow_;
  lastNow_ = now;
  lastUnscaledNow_ = unscaledNow;
  const double length = Length();
  if (time_ < length - kEndSlack) {
    ShowFrame();
    return;
  }
  if (looping_ && length > 0) {
    time_ = std::fmod(time_, length);
    if (time_ > length - kEndSlack) time_ = 0;
  } else {
    time_ = length;
    playing_ = false;
  }
  ShowFrame();
  // Last: a listener may play again, stop, or destroy this player's object (deferred).
  loopPointReached.Invoke(*this);
}

void VideoPlayer::OnEnable() {
  VideoSystem::Get().Add(this);
  if (playOnAwake_ && clip_) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  VideoSystem::Get().Remove(this);
}

}  // namespace Engine
