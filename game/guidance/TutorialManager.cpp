/*
 * Runs a hint as a cycle of routines: an idle wait counts the time without a new touch, then shows
 * the pointer and starts a tap wait, and the next touch hides the pointer and starts the idle wait
 * again. The StartPointer overloads differ in how the pointer moves: fixed, following an object
 * each frame, or sliding by tween. isFirstTime_ chooses between the two wait times, and
 * waitUserNoReactCorou_ lets a new idle wait replace the old one. Stop() breaks the cycle by
 * ending all routines of this object and then hiding the pointer.
 */
#include "game/guidance/TutorialManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/common/LoadSource.h"
#include "game/common/TweenManager.h"

namespace Zenk::Tutorial {

using Engine::Bind;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vec3;
using Engine::Wait;

namespace {

// The overlay of this world (a destroyed one reads as none).
struct TutorialState final : Engine::Service {
  explicit TutorialState(Engine::World&) {}
  Ref<TutorialManager> instance;
};

}  // namespace

// [SECTION] Set-up ------------------------------------------------------------------------------

TutorialManager* TutorialManager::Instance() {
  TutorialState& s = Engine::World::Get().GetService<TutorialState>();
  if (s.instance) return s.instance.Get();
  Engine::TemplateRef tpl = Common::LoadSource::LoadObject<Engine::Template>(kTemplateName);
  if (!tpl) {
    Engine::Log::Error(
        fmt::format("TutorialManager: no template \"{}\"; no hints are shown", kTemplateName));
    return nullptr;
  }
  GameObject* go = Engine::Instantiate(*tpl);
  auto* self = go->GetComponentInChildren<TutorialManager>(true);
  if (!self) {
    Engine::Log::Error(
        fmt::format("TutorialManager: the template \"{}\" has no TutorialManager", kTemplateName));
    // The copy is of no use without the component, so it is destroyed. The instance stays unset,
    // and the next call tries again.
    Engine::Destroy(go);
    return nullptr;
  }
  s.instance = self;
  self->AttachCamera();
  if (auto* canvas = self->gameObject()->GetComponent<Engine::Canvas>()) {
    canvas->SetSortingLayerName(self->sortingLayer);
    canvas->SetSortingOrder(self->orderInLayer);
  }
  // Whatever state the template was saved in, the pointer starts hidden and waits for a hint.
  self->StopPointer();
  return self;
}

void TutorialManager::Awake() {
  // A new scene may bring another main camera, so the canvas is given the current one after each
  // load.
  sceneLoaded_ = Engine::World::Get().SceneLoaded().Add(
      Bind(this, [](TutorialManager* self, Engine::Scene&) { self->AttachCamera(); }));
}

void TutorialManager::OnEnable() {
  if (attachedOnce_) return;
  attachedOnce_ = true;
  AttachCamera();
}

void TutorialManager::OnDestroy() {
  // The world may already be gone at teardown; then there is nothing to unsubscribe from.
  if (Engine::World* w = Engine::World::TryGet()) w->SceneLoaded().Remove(sceneLoaded_);
}

void TutorialManager::AttachCamera() {
  if (auto* canvas = gameObject()->GetComponent<Engine::Canvas>()) {
    canvas->SetCamera(Engine::Camera::Main());
  }
}

// [SECTION] Hints -------------------------------------------------------------------------------

void TutorialManager::StartPointer(Vec3 pos, bool isRight) {
  // Set before the wait starts, so that this wait uses delayStartTime_; the loop methods leave the
  // flag alone, and their repeats use noReactTime_.
  isFirstTime_ = true;
  StartPointerLoop(pos, isRight);
}

void TutorialManager::StartPointer(GameObject* target, bool isRight) {
  isFirstTime_ = true;
  StartPointerLoop(target, isRight);
}

void TutorialManager::StartPointer(Vec3 startPos, Vec3 endPos, bool isRight) {
  isFirstTime_ = true;
  StartPointerLoop(startPos, endPos, isRight);
}

void TutorialManager::StartPointerLoop(Vec3 pos, bool isRight) {
  WaitUserNoReact(Bind(this, [pos, isRight](TutorialManager* self) {
    self->SetupPointer(pos, isRight);
    if (self->pointerTrans) self->pointerTrans->transform()->SetPosition(pos);
    self->WaitTapThen([pos, isRight](TutorialManager* me) { me->StartPointerLoop(pos, isRight); });
  }));
}

void TutorialManager::StartPointerLoop(GameObject* target, bool isRight) {
  // The target can be destroyed during the seconds of waiting. The Ref then reads as null, where a
  // raw pointer would dangle.
  Ref<GameObject> ref = target;
  WaitUserNoReact(Bind(this, [ref, isRight](TutorialManager* self) {
    if (!ref) {
      Engine::Log::Warning("TutorialManager: the object to point at is gone; the hint ends");
      return;
    }
    self->SetupPointer(ref->transform()->Position(), isRight);
    self->followCorou_ = self->StartCoroutine(self->IEFollow(ref));
    self->WaitTapThen([ref, isRight](TutorialManager* me) {
      // The follow routine has no end of its own while the target lives. It is stopped before
      // re-arming, or each new showing would add another one moving the same pointer.
      me->StopCoroutine(me->followCorou_);
      me->followCorou_ = {};
      me->StartPointerLoop(ref.Get(), isRight);
    });
  }));
}

void TutorialManager::StartPointerLoop(Vec3 startPos, Vec3 endPos, bool isRight) {
  WaitUserNoReact(Bind(this, [startPos, endPos, isRight](TutorialManager* self) {
    // No tap is played here: the picture rests on the point, and only the slide moves the hand.
    self->SetupPointer(self->transform()->Position(), isRight, false);
    self->MovePointer(startPos, endPos);
    self->WaitTapThen([startPos, endPos, isRight](TutorialManager* me) {
      me->StartPointerLoop(startPos, endPos, isRight);
    });
  }));
}

void TutorialManager::Stop() { StartCoroutine(IEStopAtEndOfFrame()); }

Engine::Routine TutorialManager::IEStopAtEndOfFrame() {
  co_yield Wait::EndOfFrame();
  // Everything of this host ends, this routine included; the scheduler lets it finish its step.
  StopAllCoroutines();
  // The routines behind these handles have ended, so the handles are emptied; a later
  // WaitUserNoReact() then has nothing old to stop.
  waitUserNoReactCorou_ = {};
  followCorou_ = {};
  // Tweens are not routines and would go on running, so they are killed here along with hiding the
  // pointer.
  StopPointer();
}

// [SECTION] Waiting -----------------------------------------------------------------------------

bool TutorialManager::CheckUserClick() {
  for (const Engine::Touch& t : Engine::Input::Touches()) {
    if (t.phase == Engine::TouchPhase::Began) return true;
  }
  return false;
}

void TutorialManager::WaitUserNoReact(std::function<void()> onNoReact) {
  if (waitUserNoReactCorou_) StopCoroutine(waitUserNoReactCorou_);
  waitUserNoReactCorou_ = {};
  waitUserNoReactCorou_ = StartCoroutine(IEWaitUserNoReact(std::move(onNoReact)));
}

Engine::Routine TutorialManager::IEWaitUserNoReact(std::function<void()> onNoReact) {
  double timer = 0;
  while (true) {
    if (CheckUserClick()) {
      // A new touch: the wait starts over once this frame is done.
      timer = 0;
      co_yield Wait::NextFrame();
      continue;
    }
    timer += Engine::Time::UnscaledDeltaTime();
    // Read again each frame, so a changed delay also applies to a wait already running.
    const double waitTime = isFirstTime_ ? delayStartTime_ : noReactTime_;
    // The time must be passed, not just reached: with a wait of 3 s and steps of 0.5 s, the sixth
    // step gives 3.0 and goes on, and the seventh ends the wait.
    if (timer > waitTime) {
      isFirstTime_ = false;
      // Emptied before the callback, because onNoReact may call WaitUserNoReact(). That would
      // otherwise stop the very routine it is running in, and clearing afterwards would lose the
      // new handle.
      waitUserNoReactCorou_ = {};
      if (onNoReact) onNoReact();
      co_return;
    }
    co_yield Wait::NextFrame();
  }
}

Engine::Routine TutorialManager::IEWaitUserClick(std::function<void()> onUserClick) {
  while (!CheckUserClick()) co_yield Wait::NextFrame();
  if (onUserClick) onUserClick();
}

void TutorialManager::WaitTapThen(std::function<void(TutorialManager*)> rearm) {
  StartCoroutine(IEWaitUserClick(Bind(this, [rearm = std::move(rearm)](TutorialManager* self) {
    self->StopPointer();
    rearm(self);
  })));
}

Engine::Routine TutorialManager::IEFollow(Ref<GameObject> target) {
  while (true) {
    if (!target) {
      Engine::Log::Warning("TutorialManager: the object pointed at is gone; the hint hides");
      // The tap wait is still running. The next touch re-arms the hint, and the idle wait after it
      // finds the target gone and ends the cycle.
      StopPointer();
      co_return;
    }
    if (pointerTrans) pointerTrans->transform()->SetPosition(target->transform()->Position());
    co_yield Wait::NextFrame();
  }
}

// [SECTION] Building blocks -----------------------------------------------------------------------

void TutorialManager::SetFacing(bool isRight) {
  if (pointerTrans) pointerTrans->transform()->SetLocalScale({isRight ? 1.0f : -1.0f, 1, 1});
}

void TutorialManager::SetupPointer(Vec3 position, bool isRight, bool isAnim) {
  if (!pointerTrans) return;
  pointerTrans->gameObject()->SetActive(true);
  pointerTrans->transform()->SetPosition(position);
  SetFacing(isRight);
  // A tap left from an earlier showing would pull the picture's anchored position against the new
  // one.
  if (imageTrans) Engine::Tweens::Kill(imageTrans.Get());
  if (isAnim) {
    AnimPointerImage();
  } else if (imageTrans) {
    // Without the tap the fingertip rides on the point (a tap killed midway left it anywhere).
    imageTrans->SetAnchoredPosition({0, 0});
  }
}

void TutorialManager::AnimPointerImage() {
  Engine::RectTransform* image = imageTrans.Get();
  if (!image) return;
  // Each tap starts at the offset, moves to the point and back, and the end of the way back calls
  // this method again. With moveTime 0.5 a whole tap takes 1 second.
  image->SetAnchoredPosition(vt);
  Engine::UiTweens::AnchorPos(image, {0, 0}, moveTime)
      .SetEase(Engine::Ease::Linear)
      .SetIgnoreTimeScale(true)
      .OnComplete(Bind(this, [](TutorialManager* self) {
        // Fetched again, since the picture may have been destroyed during the first half.
        Engine::RectTransform* img = self->imageTrans.Get();
        if (!img) return;
        Engine::UiTweens::AnchorPos(img, self->vt, self->moveTime)
            .SetEase(Engine::Ease::Linear)
            .SetIgnoreTimeScale(true)
            .OnComplete(Bind(self, &TutorialManager::AnimPointerImage));
      }));
}

void TutorialManager::MovePointer(Vec3 startPos, Vec3 endPos) {
  if (!pointerTrans) return;
  // The speed is fixed, not the duration: at 7 units per second a path of 14 units takes 2
  // seconds, then restarts. The loop has no end until StopPointer() kills it.
  Common::TweenManager::Instance()
      ->TweenMoveVelocity(pointerTrans->transform(), startPos, endPos, pointerVelocity_,
                          /*isLocal=*/false)
      .SetEase(Engine::Ease::Linear)
      .SetLoops(-1, Engine::LoopType::Restart);
}

void TutorialManager::StopPointer() {
  if (imageTrans) Engine::Tweens::Kill(imageTrans.Get());
  if (pointerTrans) {
    Engine::Tweens::Kill(pointerTrans.Get());
    // Tweens are killed by their target, and the slide was started on the transform, not on the
    // RectTransform, so both are named.
    Engine::Tweens::Kill(pointerTrans->transform());
    pointerTrans->gameObject()->SetActive(false);
  }
}

bool TutorialManager::IsPointerShown() const {
  return pointerTrans && pointerTrans->gameObject()->ActiveSelf();
}

}  // namespace Zenk::Tutorial
