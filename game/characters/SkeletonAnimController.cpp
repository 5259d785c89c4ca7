/*
 * Plays one animation at a time on track 0 of a skeleton, drawn either in the world or in the UI,
 * and reports its start, timed events and end to listeners. InitValue finds the skeleton component
 * and must come before PlayAnimation, which otherwise does nothing. Each play first ends the one
 * before, then starts up to two routines on the host: one for the event times, one for the end of
 * a one-shot. Both count frame time themselves and stand still while `isPause_` is set.
 * `currentAnim_` is empty when no play is in progress, and `playSerial_` tells a play whether a
 * newer one replaced it.
 */
#include "game/characters/SkeletonAnimController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Zenk::Animation {

using Engine::Ref;
using Engine::Routine;
using Engine::Wait;

namespace {
// Frame times summed in floats fall a hair short of a round total (120 x 1/60 < 2): without
// this slack a wait of exactly that many frames would take one more.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

// The world component is preferred, as in Skeleton. Null means neither component is held, and
// callers then skip their work.
Engine::AnimationState* SkeletonAnimController::AnimationState() const {
  if (auto* w = skeletonAnimation_.Get()) return w->AnimationState();
  if (auto* g = skeletonGraphic_.Get()) return g->AnimationState();
  return nullptr;
}

Engine::Skeleton* SkeletonAnimController::Skeleton() const {
  if (auto* w = skeletonAnimation_.Get()) return w->Skeleton();
  if (auto* g = skeletonGraphic_.Get()) return g->Skeleton();
  return nullptr;
}

// Falls back to the controller itself when no host was given or the host is gone. The cast is
// needed because this method is const but routines start on a mutable object.
Engine::Behaviour* SkeletonAnimController::Host() const {
  Engine::Behaviour* host = host_.Get();
  return host ? host : const_cast<SkeletonAnimController*>(this);
}

// The first call wins: a later one returns early, so its host is ignored, even if SetSkin made the
// first call. This also keeps the Start listener from being added twice.
void SkeletonAnimController::InitValue(Engine::Behaviour* host) {
  if (isInit_) return;
  isInit_ = true;
  if (auto* world = gameObject()->GetComponent<Engine::SkeletonAnimation>()) {
    world->Initialize();
    skeletonAnimation_ = Ref<Engine::SkeletonAnimation>(world);
  } else if (auto* ui = gameObject()->GetComponent<Engine::SkeletonGraphic>()) {
    ui->Initialize();
    skeletonGraphic_ = Ref<Engine::SkeletonGraphic>(ui);
  }
  isPause_ = false;
  if (Engine::AnimationState* state = AnimationState()) {
    // No bone or slot keeps a value from the animation before.
    state->Start.Add(Engine::Bind(this, [](SkeletonAnimController* self, Engine::TrackEntry&) {
      if (Engine::Skeleton* sk = self->Skeleton()) sk->SetToSetupPose();
    }));
  }
  currentAnim_.clear();
  host_ = Ref<Engine::Behaviour>(host);
}

// `onComplete` belongs to the end timer, so it is not called for a looped play, for one that is
// interrupted, or while the host is inactive.
void SkeletonAnimController::PlayAnimation(const SkeletonAnim& anim, bool isLoop, bool hasEvent,
                                           std::function<void()> onComplete) {
  if (!isInit_) return;
  StopCurrentAnimation();
  currentAnim_ = anim.animName;
  loop_ = isLoop;
  // Stays 0 if the animation could not be set. A one-shot then ends at once, with OnEndAnim and
  // `onComplete` still called.
  float duration = 0;
  if (Engine::AnimationState* state = AnimationState()) {
    if (auto entry = state->SetAnimation(0, anim.animName, isLoop)) {
      duration = entry->Animation()->Duration();
    }
  }
  const std::string name = anim.animName;  // listeners may change currentAnim_
  OnStartAnim.Invoke(name);
  // A routine runs to its first wait inside StartCoroutine and may finish there (a zero
  // length, an event at 0) and start the next animation: keep a handle only while this
  // play is still the current one.
  const std::uint64_t serial = ++playSerial_;
  Engine::Behaviour* host = Host();
  if (hasEvent && host->gameObject()->ActiveInHierarchy()) {
    auto handle = host->StartCoroutine(WaitEventAnim(anim.eventTime, name));
    // If a listener for an event at time 0 starts another play, the serial goes from 5 to 6, say.
    // This call still holds 5, so it drops its handle and skips its end timer.
    if (playSerial_ == serial) eventAnimCorou_ = handle;
  }
  if (playSerial_ == serial && !isLoop && host->gameObject()->ActiveInHierarchy()) {
    auto handle = host->StartCoroutine(WaitEventEnd(duration, name, std::move(onComplete)));
    // An end timer that finished inside StartCoroutine has cleared `currentAnim_`, so its dead
    // handle is not stored.
    if (playSerial_ == serial && !currentAnim_.empty()) endAnimCorou_ = handle;
  }
}

void SkeletonAnimController::StopRoutine(Engine::RoutineHandle& handle) {
  if (handle) {
    if (Engine::Behaviour* host = Host()) host->StopCoroutine(handle);
  }
  handle = {};
}

// The name is copied and `currentAnim_` cleared before listeners run, so a listener that calls
// this again finds nothing to stop. The flag `true` marks an interruption, while EndTimer passes
// `false`.
void SkeletonAnimController::StopCurrentAnimation() {
  if (!isInit_) return;
  if (!currentAnim_.empty()) {
    StopRoutine(eventAnimCorou_);
    StopRoutine(endAnimCorou_);
    const std::string name = currentAnim_;
    currentAnim_.clear();
    OnEndAnim.Invoke(name, true);
  }
  currentAnim_.clear();
}

// Can be called before InitValue, as it initialises on demand. Resetting the slots makes them take
// their attachments from the new skin, and the UI variant also needs its mesh rebuilt.
void SkeletonAnimController::SetSkin(const std::string& skin) {
  if (!isInit_) InitValue();
  Engine::Skeleton* sk = Skeleton();
  if (!sk) return;
  sk->SetSkin(skin);
  sk->SetSlotsToSetupPose();
  if (auto* ui = skeletonGraphic_.Get()) ui->UpdateMesh();
}

// Events and the end shift along with the picture: a 2 s one-shot paused for 1 s ends after 3 s.
// PlayAnimation does not lift the pause.
void SkeletonAnimController::PauseAnim(bool pause) {
  isPause_ = pause;
  if (Engine::AnimationState* state = AnimationState()) {
    state->timeScale = pause ? 0.0f : timeScaleDefault;
  }
}

// Sorting applies to the world component, so this has no effect on a UI skeleton.
void SkeletonAnimController::SetAnimOrder(const std::string& layerName, int sortingOrder) {
  if (auto* world = skeletonAnimation_.Get()) {
    world->SetSortingLayerName(layerName);
    world->SetSortingOrder(sortingOrder);
  }
}

void SkeletonAnimController::SetAnimOrder(const std::string& layerName) {
  if (auto* world = skeletonAnimation_.Get()) world->SetSortingLayerName(layerName);
}

Routine SkeletonAnimController::WaitEventAnim(std::vector<float> animTime, std::string animName) {
  return EventTimer(Ref<SkeletonAnimController>(this), std::move(animTime), std::move(animName));
}

Routine SkeletonAnimController::WaitEventEnd(float animTime, std::string animName,
                                             std::function<void()> onComplete) {
  return EndTimer(Ref<SkeletonAnimController>(this), animTime, std::move(animName),
                  std::move(onComplete));
}

// The routines may run on another host than the controller, so they reach it only through a
// Ref and end quietly once it is gone.
Routine SkeletonAnimController::EventTimer(Ref<SkeletonAnimController> self,
                                           std::vector<float> animTime, std::string animName) {
  for (size_t i = 0; i < animTime.size(); ++i) {
    // Event times count from the start of the animation, so each wait is the difference to the one
    // before. Times of 0.5 and 1.2 give waits of 0.5 and 0.7, reported with indices 0 and 1. A
    // repeated time gives a wait of 0 and fires in the same frame.
    const float wait = i == 0 ? animTime[0] : animTime[i] - animTime[i - 1];
    float timer = 0;
    while (timer + kTimeSlack < wait) {
      if (!self) co_return;
      if (!self->isPause_) timer += static_cast<float>(Engine::Time::DeltaTime());
      co_yield Wait::NextFrame();
    }
    if (!self) co_return;
    self->OnEvent.Invoke(animName, static_cast<int>(i));
  }
  // Tested once more because the last listener may have destroyed the controller.
  if (self) self->eventAnimCorou_ = {};
}

Routine SkeletonAnimController::EndTimer(Ref<SkeletonAnimController> self, float animTime,
                                         std::string animName, std::function<void()> onComplete) {
  float timer = 0;
  while (timer + kTimeSlack < animTime) {
    if (!self) co_return;
    if (!self->isPause_) timer += static_cast<float>(Engine::Time::DeltaTime());
    co_yield Wait::NextFrame();
  }
  if (!self) co_return;
  // The handle, the name and the tracks are cleared before anyone is told. A listener or
  // `onComplete` can then start the next animation without stopping this routine, causing a second
  // OnEndAnim for this name, or having its new track wiped.
  self->endAnimCorou_ = {};
  self->currentAnim_.clear();
  if (Engine::AnimationState* state = self->AnimationState()) state->ClearTracks();
  self->OnEndAnim.Invoke(animName, false);
  if (onComplete) onComplete();
}

// Initialises here so that the controller is ready when a key press in Update asks for a play.
void TestAnim::Start() {
  if (auto* c = controller.Get()) c->InitValue();
}

// Pressing the key again restarts the loop, and listeners are told that the earlier play was
// interrupted.
void TestAnim::Update() {
  if (!Engine::Input::GetKeyDown(key)) return;
  if (auto* c = controller.Get()) c->PlayAnimation(anim, true);
}

}  // namespace Zenk::Animation
