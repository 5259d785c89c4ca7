/*
 * Flies the shared star image into slot `score`, lights the slot, then starts the next step. Land
 * is the sequence's last callback and ends in CheckScore, as does the early exit, so a missing
 * star or slot does not stop the game.
 */
#include "game/minigames/fireman/FireManStarBar.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/minigames/fireman/FireManManager.h"

namespace Game::Scripts::FireMan {

void FireManStarBar::CollectStar(Engine::Image* star, int score, Engine::Transform* pos) {
  if (!star || !pos) {
    Engine::Log::Error("FireManStarBar: no star to fly, or no place to fly it from");
    CheckScore();
    return;
  }
  Engine::Transform* t = star->transform();
  Engine::Tweens::Kill(t, true);  // a star in flight lands first
  Engine::Image* slot = score >= 0 && score < static_cast<int>(slots.size())
                            ? slots[static_cast<size_t>(score)].Get()
                            : nullptr;
  if (!slot) {
    Engine::Log::Error(
        fmt::format("FireManStarBar: no slot {} for the star ({} slots)", score, slots.size()));
  }
  t->SetPosition(pos->Position());
  // Without a slot the star grows and spins on the spot, so Land still runs at the end.
  const Engine::Vec3 to = slot ? slot->transform()->Position() : pos->Position();
  Engine::Sequence s = Engine::Tweens::NewSequence();
  s.Append(Engine::TransformTweens::Scale(t, Engine::Vec3(1), growSeconds));
  // The default of -1440 degrees is four full turns back to the starting angle, so a mode that
  // took the shortest way would not spin at all.
  s.Append(Engine::TransformTweens::Rotate(t, {0, 0, spinDegrees}, flySeconds,
                                           Engine::RotateMode::FastBeyond360));
  s.Join(Engine::TransformTweens::Move(t, to, flySeconds, false));
  s.AppendCallback(Engine::Bind(this, [ref = Engine::Ref<Engine::Image>(star), score](
                                          FireManStarBar* self) { self->Land(ref.Get(), score); }));
  // Ties the whole sequence to the star's transform, so Kill(t, true) finishes the flight as one,
  // with Land at its end.
  s.SetTarget(t);
}

void FireManStarBar::Land(Engine::Image* star, int score) {
  Own::AudioManager::Ins()->PlayCollectSFX();
  if (star) star->gameObject()->SetActive(false);
  // With slot 0 lit and score 2, slots 1 and 2 light up; a negative LightNext ends the loop early.
  if (score >= 0 && score < static_cast<int>(slots.size())) {
    // Slots light in order; a star for a later slot lights the slots before it too.
    while (LitCount() <= score && LightNext() >= 0) {
    }
    if (Engine::Image* slot = slots[static_cast<size_t>(score)].Get()) {
      auto* rect = slot->rectTransform();
      Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
          gameObject(), "MiniYellowStar", rect->AnchorMax(), rect->AnchoredPosition());
    }
  }
  CheckScore();
}

void FireManStarBar::CheckScore() {
  FireManManager* game = FireManManager::Instance();
  if (!game) return;
  // Read before the pause, so the total must already include the latest item: 3 of 4 gives another
  // toy, 4 gives the fires.
  const bool toysLeft = game->TotalItem() < game->definition.toyCount;
  Engine::Tweens::DelayedCall(
      nextItemDelaySeconds,
      Engine::Bind(game, toysLeft ? &FireManManager::GetItem : &FireManManager::AddListenerFire));
}

}  // namespace Game::Scripts::FireMan
