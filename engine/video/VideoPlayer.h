// VideoPlayer: a component that plays a video clip into a texture (which a raw image shows).
// Playing advances in the Animate phase (SystemOrder::kVideo) by the game's scaled time, or by
// real time when asked. A play started during frame N first advances in frame N+1, so a clip
// of length L started in frame N reaches its end L seconds of frames later. At the end
// loopPointReached fires; a looping player goes on from the start, another one stops there.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace Engine {

class VideoPlayer : public Component {
 public:
  ~VideoPlayer() override;

  const VideoClipRef& Clip() const { return clip_; }
  /// Sets the clip; a player that was playing or paused stops first.
  void SetClip(VideoClipRef clip);
  bool IsLooping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  bool PlayOnAwake() const { return playOnAwake_; }
  /// Plays each time the player becomes enabled and active (off by default).
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool UsesUnscaledTime() const { return unscaled_; }
  /// Advance by real time instead of the game's scaled time.
  void SetUsesUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
  const TextureRef& TargetTexture() const { return target_; }
  /// The texture the pictures go to (may be null: the video then only keeps time).
  void SetTargetTexture(TextureRef texture) { target_ = std::move(texture); }

  /// Starts (or resumes after Pause) from the current time. A missing clip plays nothing.
  void Play();
  /// Halts at the current time.
  void Pause();
  /// Halts and goes back to the start.
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  /// Seconds into the clip.
  double Time() const { return time_; }
  /// Jumps to `seconds`, clamped to [0, Length()].
  void SetTime(double seconds);
  /// The clip's length in seconds (the decoder's when one is open; 0 without a clip).
  double Length() const;
  /// The index of the picture at the current time.
  long Frame() const;

  /// Fires once each time playing reaches the clip's end (with this player). Listeners may do
  /// anything, including playing again or destroying the player's object.
  Event<VideoPlayer&> loopPointReached;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VideoSystem;
  void Advance();  // once per frame by the video system
  bool Prepare();  // opens the decoder for the clip; false when it cannot be played
  void ShowFrame();

  VideoClipRef clip_;
  TextureRef target_;
  std::unique_ptr<VideoDecoder> decoder_;
  bool looping_ = false;
  bool playOnAwake_ = false;
  bool unscaled_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  double lastNow_ = 0, lastUnscaledNow_ = 0;  // the clock when time_ was last advanced
  bool registered_ = false;
};

}  // namespace Engine
