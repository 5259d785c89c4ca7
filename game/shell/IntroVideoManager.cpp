/*
 * Plays an intro clip and hands control back through one stored callback. Play shows the parts and
 * starts a timed routine based on the clip's length, so the clip has to be set beforehand. That
 * routine or the skip button calls Stop, which either fades the background first or goes straight
 * to Finish, where the callback runs.
 */
#include "game/shell/IntroVideoManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/common/DelayCallMaster.h"
#include "game/common/SceneInstance.h"
#include "game/common/TweenManager.h"

namespace Zenk::MediaPlayer {

namespace {

template <class T>
void Show(const Engine::Ref<T>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

IntroVideoManager* IntroVideoManager::Instance() {
  return Zenk::Common::SceneInstance<IntroVideoManager>::Held();
}

void IntroVideoManager::Awake() {
  // The first living copy keeps the slot; a later one does not replace it but still sets up its
  // own parts below.
  if (!Zenk::Common::SceneInstance<IntroVideoManager>::Held()) {
    Zenk::Common::SceneInstance<IntroVideoManager>::Hold(this);
  }
  Show(bgVideoImage, false);
  Show(videoImage, false);
  Show(skipBtn, false);
  if (skipBtn) {
    skipBtn->onClick.Clear();
    skipBtn->onClick.Add(Engine::Bind(this, &IntroVideoManager::Callback_OnClickSkipBtn));
  }
}

void IntroVideoManager::Start() {
  // Keep the video's proportions: the player's width, and the height that goes with it.
  auto* own = Engine::RectTransform::Of(gameObject());
  if (!own || !videoImage) return;
  auto* picture = videoImage->rectTransform();
  const Engine::TextureRef& texture = videoImage->texture();
  // Both sizes end up as divisors, the height in the aspect and the width through it, so neither
  // may be zero.
  if (!picture || !texture || texture->Width() <= 0 || texture->Height() <= 0) return;
  // For example, a 1920 by 1080 texture in a player 960 wide gets a height of 540. If the anchors
  // span the full width of a 960 wide parent, the width delta is 960 - 1 * 960 = 0.
  const float width = own->rect().width;
  const float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
  const Engine::Vec2 anchorSpan = picture->AnchorMax() - picture->AnchorMin();
  const Engine::Rect parent = picture->ParentRect();
  // sizeDelta is on top of the anchors' span; take that span off so the size is absolute.
  picture->SetSizeDelta(Engine::Vec2(width - anchorSpan.x * parent.width,
                                     width / aspect - anchorSpan.y * parent.height));
}

void IntroVideoManager::SetVideoClip(Engine::VideoClipRef video) {
  if (videoPlayer) videoPlayer->SetClip(std::move(video));
}

void IntroVideoManager::Play(Callback onComplete, bool skipable) {
  StopAllCoroutines();  // a second Play replaces the first one's pending end
  Show(bgVideoImage, true);
  if (bgVideoImage) {
    // An earlier fade leaves the alpha at 0, so without this reset a second Play would show no
    // background.
    Engine::Color c = bgVideoImage->color();
    c.a = 1;
    bgVideoImage->SetColor(c);
  }
  Show(videoImage, true);
  Show(skipBtn, skipable);
  onComplete_ = std::move(onComplete);
  if (!videoPlayer) {
    Engine::Log::Warning("Null video");
    return;
  }
  videoPlayer->Play();
  // The end is timed, not signalled by the player: a 10 s clip stops after 10.5 s.
  const float wait = static_cast<float>(videoPlayer->Length()) + kEndPadSeconds;
  StartCoroutine(Common::DelayCallMaster::WaitAndDoIE(
      wait, Engine::Bind(this, [](IntroVideoManager* self) { self->Stop(true); })));
}

void IntroVideoManager::Stop(bool anim) {
  // Cancels the timed end, which would otherwise call Stop again after a skip.
  StopAllCoroutines();
  if (videoPlayer) videoPlayer->Stop();
  Show(skipBtn, false);
  Show(videoImage, false);
  if (anim && bgVideoImage) {
    Common::TweenManager::Instance()
        ->TweenChangeAlphaImage(bgVideoImage.Get(), 1, 0, kFadeSeconds)
        .OnComplete(Engine::Bind(this, &IntroVideoManager::Finish));
    return;
  }
  Finish();
}

void IntroVideoManager::Finish() {
  Show(bgVideoImage, false);
  // The callback leaves the field before it runs, so it can call Play with a new one without
  // losing it, and a repeated Finish finds nothing to run.
  if (Callback done = std::exchange(onComplete_, nullptr)) done();
}

void IntroVideoManager::Callback_OnClickSkipBtn() { Stop(false); }

}  // namespace Zenk::MediaPlayer
