/*
 * Runs one pooled diamond from Setup to its onEnd call. Setup raises the life number, resets the
 * image and starts the rise; the end of the rise or the wait after a touch then leads to End. Both
 * carry the life number they started with, and End compares it with the current one.
 */
#include "game/shell/DiamondObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/common/Master.h"
#include "game/common/TweenManager.h"
#include "game/shell/SpawnDiamondControl.h"

namespace Game::Scripts::FinishGame {

using Zenk::Common::Master;

void DiamondObj::Setup(SpawnDiamondControl* control, Engine::SpriteRef sprite,
                       std::function<void()> onEndCall) {
  // A new life: what the last one left pending (a rise, a pop wait) must not end this one.
  ++life_;
  Engine::Tweens::Kill(transform());
  if (Engine::Image* img = image.Get()) {
    img->SetSprite(std::move(sprite));
    img->SetNativeSize();
    img->SetEnabled(true);
    img->raycastTarget = true;
  }
  onEnd = std::move(onEndCall);
  MoveUp(control);
  if (Engine::EventTrigger* trigger = et.Get()) {
    // The trigger is reused with the diamond, so without this each Setup would add a listener and
    // one touch would run the handler several times.
    Master::RemoveAllEventTriggerListener(trigger, Engine::EventTriggerType::PointerDown);
    Master::AddEventTriggerListener(trigger, Engine::EventTriggerType::PointerDown,
                                    Engine::Bind(this, &DiamondObj::Callback_PointerDown));
  }
}

void DiamondObj::MoveUp(SpawnDiamondControl* control) {
  if (!control) return;
  // The upper bound is exclusive, hence the + 1: Range(7, 10) gives 7, 8 or 9.
  const int seconds = Engine::Random::Range(kMinRiseSeconds, kMaxRiseSeconds + 1);
  const uint64_t life = life_;
  Engine::TransformTweens::MoveAxis(transform(), Engine::Axis::Y, control->Pos2().y,
                                    static_cast<float>(seconds), false)
      .SetEase(Engine::Ease::Linear)
      .OnComplete(Engine::Bind(this, [life](DiamondObj* self) { self->End(life); }));
}

void DiamondObj::Callback_PointerDown(Engine::PointerEventData&) {
  Own::AudioManager* audio = Own::AudioManager::Ins();
  audio->StopBalloonPop();
  audio->PlayBalloonPop();
  // The rise and the pop wait share one life number, so a rise that went on could reach End before
  // the bubbles are over.
  Engine::Tweens::Kill(transform());
  if (Engine::ParticleSystem* par = bubblePar.Get()) par->Play(true);
  if (Engine::Image* img = image.Get()) {
    img->SetEnabled(false);
    // Takes the popped diamond out of reach of further touches, so the wait below is started once.
    img->raycastTarget = false;
  }
  const uint64_t life = life_;
  Zenk::Common::TweenManager::Instance()->TweenDelay(
      kPopSeconds, Engine::Bind(this, [life](DiamondObj* self) { self->End(life); }), true);
}

bool DiamondObj::IsPoppable() const {
  const Engine::Image* img = image.Get();
  return img && img->IsActiveAndEnabled() && img->raycastTarget;
}

void DiamondObj::End(uint64_t life) {
  // For example, a diamond popped in life 3 and set up again as life 4 gets a late End(3), which
  // returns here.
  if (life != life_ || !onEnd) return;
  auto call = onEnd;  // the pool may set the diamond up again from inside
  call();
}

}  // namespace Game::Scripts::FinishGame
