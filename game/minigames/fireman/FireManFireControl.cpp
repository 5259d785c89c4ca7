/*
 * Runs the fire phase as a chain of callbacks: a tap turns the nozzle, then come the spray, the
 * delayed hit and the shrink, and at the end taps are let in again. The clicked_ flag is set at
 * the start of the chain and cleared only in ReadyForTap, so each branch has to end there or the
 * phase would take no more taps. The idle help is disarmed by a tap and pointed at a burning fire
 * when the chain ends.
 */
#include "game/minigames/fireman/FireManFireControl.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/minigames/fireman/FireManManager.h"

namespace Game::Scripts::FireMan {

int FireManFireControl::AddEventTriggerFire() {
  // Bounded by the list: a fireCount of 4 with three entries gives 3.
  const int count = std::min(fireCount, static_cast<int>(fires.size()));
  // A repeated call returns the count without replaying the sounds or restarting the growth.
  if (armed_) return count;
  armed_ = true;
  Own::AudioManager::Ins()->PlayCustomAudio(fireSound);
  Own::AudioManager::Ins()->PlayCustomAudio(fireVoice);
  for (int k = 0; k < count; ++k) {
    FireManFire* fire = fires[static_cast<size_t>(k)].Get();
    if (!fire) continue;
    fire->gameObject()->SetActive(true);
    // The flicker waits for the growth to end, since both tween the same scale; taps are accepted
    // from the start.
    Engine::TransformTweens::Scale(fire->transform(), Engine::Vec3(1), growSeconds)
        .OnComplete(Engine::Bind(fire, &FireManFire::ScaleFire));
    fire->AddListener();
  }
  // Comes after the loop because ArmHelp looks only at armed fires.
  ArmHelp();
  return count;
}

int FireManFireControl::Burning() const {
  int n = 0;
  const int count = std::min(fireCount, static_cast<int>(fires.size()));
  for (int k = 0; k < count; ++k) {
    const FireManFire* fire = fires[static_cast<size_t>(k)].Get();
    if (fire && fire->IsArmed() && !fire->IsOut()) ++n;
  }
  return n;
}

void FireManFireControl::ArmHelp() {
  Kit::IdleHelp* help = idleHelp.Get();
  if (!help) return;
  const int count = std::min(fireCount, static_cast<int>(fires.size()));
  // Takes the first burning fire in list order, so the pointer stays on the same one until it is
  // out.
  for (int k = 0; k < count; ++k) {
    FireManFire* fire = fires[static_cast<size_t>(k)].Get();
    if (fire && fire->IsArmed() && !fire->IsOut()) {
      help->prompt = fireVoice;
      help->Arm(fire->gameObject());
      return;
    }
  }
  help->Disarm();
}

void FireManFireControl::ItemClick(FireManFire* fire) {
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();  // also when the tap is ignored
  if (!fire || clicked_) return;
  clicked_ = true;
  Engine::Transform* turn = nozzle.Get();
  if (!turn) {
    Engine::Log::Error("FireManFireControl: no nozzle to aim; the hose sprays where it points");
    // Spraying anyway keeps the chain going, so clicked_ is cleared in the end.
    Spray(fire);
    return;
  }
  Engine::TransformTweens::Rotate(turn, {0, 0, fire->SwivelAngle()}, nozzleTurnSeconds)
      .OnComplete(Engine::Bind(this, [ref = Engine::Ref<FireManFire>(fire)](
                                         FireManFireControl* self) { self->Spray(ref.Get()); }));
}

void FireManFireControl::Spray(FireManFire* fire) {
  if (Zenk::Effect::ParticleObj* spray = waterSpray.Get()) spray->Play();
  Own::AudioManager::Ins()->PlayCustomAudio(spraySound);
  Engine::Tweens::DelayedCall(
      hitDelaySeconds,
      Engine::Bind(this, [ref = Engine::Ref<FireManFire>(fire)](FireManFireControl* self) {
        // If the fire is gone by now, the spray still has to stop and taps have to be let in
        // again.
        if (FireManFire* f = ref.Get()) {
          self->Hit(f);
        } else {
          self->StopSpray();
          self->ReadyForTap();
        }
      }));
}

void FireManFireControl::Hit(FireManFire* fire) {
  // The count before this hit picks the branch: 0 shrinks the fire, 1 raises the count to 2, which
  // makes IsOut true before the fire has visibly gone.
  const int hits = fire->CountClick();
  fire->SetCountClick(hits + 1);
  // Has to come before the new scale tween, as it kills the tweens on this same transform.
  fire->StopFlicker();
  Engine::Transform* t = fire->transform();
  if (hits == 0) {
    Engine::TransformTweens::Scale(t, Engine::Vec3(hitScale, hitScale, 1), shrinkSeconds)
        .OnComplete(
            Engine::Bind(this, [ref = Engine::Ref<FireManFire>(fire)](FireManFireControl* self) {
              if (FireManFire* f = ref.Get()) f->ScaleFireMinimum();
              self->StopSpray();
              self->ReadyForTap();
            }));
    return;
  }
  Engine::TransformTweens::Scale(t, Engine::Vec3(0), shrinkSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete(
          Engine::Bind(this, [ref = Engine::Ref<FireManFire>(fire)](FireManFireControl* self) {
            self->StopSpray();
            if (FireManFire* f = ref.Get()) {
              f->PutOut();
              if (FireManManager* game = FireManManager::Instance()) {
                game->HideFire(f->transform());
                game->AddCountItem();
              }
            }
            // Outside the check on the fire, so taps return even if it no longer exists. Until the
            // rest is over clicked_ stays set and the help stays off.
            Engine::Tweens::DelayedCall(self->outRestSeconds,
                                        Engine::Bind(self, &FireManFireControl::ReadyForTap));
          }));
}

void FireManFireControl::StopSpray() {
  // The spray loops until stopped: it ends with the hit.
  if (Zenk::Effect::ParticleObj* spray = waterSpray.Get()) spray->Stop();
}

void FireManFireControl::ReadyForTap() {
  clicked_ = false;
  // With no fire left burning this ends the help.
  ArmHelp();
}

}  // namespace Game::Scripts::FireMan
