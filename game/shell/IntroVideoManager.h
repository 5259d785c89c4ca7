// IntroVideoManager: the intro's player screen: a background, the picture that shows the video
// and an optional skip button. Play shows them and plays the clip; at the clip's end (plus
// half a second) the background fades out in 0.35 s and the caller's action runs; a skip cuts
// to the caller at once. The action runs once per Play.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace Zenk::MediaPlayer {

class IntroVideoManager : public Engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr float kEndPadSeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.35f;

  /// The first IntroVideoManager made (while it lives); never made on demand.
  static IntroVideoManager* Instance();

  // Scene data.
  Engine::Ref<Engine::VideoPlayer> videoPlayer;
  /// Behind the video; faded out at the natural end.
  Engine::Ref<Engine::Image> bgVideoImage;
  /// Shows the player's texture.
  Engine::Ref<Engine::RawImage> videoImage;
  Engine::Ref<Engine::Button> skipBtn;
  Engine::Vec2 textureSize{0, 0};

  /// Sets the player's clip.
  void SetVideoClip(Engine::VideoClipRef video);
  /// Shows the screen (the skip button only when `skipable`) and plays the clip; `onComplete`
  /// runs once it is over. Without a player: the warning "Null video", and no end.
  void Play(Callback onComplete = nullptr, bool skipable = true);
  /// Ends the intro: fades the background out first when `anim`, then runs the action.
  void Stop(bool anim);
  /// The skip button's handler: Stop(false).
  void Callback_OnClickSkipBtn();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Finish();
  Callback onComplete_;
};

}  // namespace Zenk::MediaPlayer
