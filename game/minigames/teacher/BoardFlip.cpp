/*
 * Swaps the picture on the board during a turn and later reveals its colours. CalculateFlip uses
 * SetColorQuestion to blacken the new picture halfway through; a later call with false fades it to
 * white, which lets the sprite's own colours show, and starts the stars.
 */
#include "game/minigames/teacher/BoardFlip.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts::Teacher {

Engine::Sequence BoardFlip::CalculateFlip(Engine::SpriteRef next) {
  Engine::Transform* board = transform();
  Engine::Sequence s = Engine::Tweens::NewSequence();
  // The callback runs at 0.5 s, when the board stands at 90 degrees and is seen edge-on, so the
  // swap itself is not visible. The second turn ends at 1.0 s.
  s.Append(Engine::TransformTweens::Rotate(board, {90, 0, 0}, kTurnSeconds))
      .AppendCallback(Engine::Bind(this,
                                   [next](BoardFlip* self) {
                                     Engine::Image* picture = self->question.Get();
                                     if (!picture) return;
                                     picture->SetSprite(next);
                                     self->SetColorQuestion(true);
                                     picture->transform()->SetLocalScale(Engine::Vec3(1));
                                   }))
      .Append(Engine::TransformTweens::Rotate(board, {0, 0, 0}, kTurnSeconds))
      .SetTarget(this);
  return s;
}

void BoardFlip::SetColorQuestion(bool isBlack) {
  Engine::Image* picture = question.Get();
  if (!picture) return;
  if (isBlack) {
    picture->SetColor({0, 0, 0, 1});
    return;
  }
  Zenk::Common::TweenManager::Instance()
      ->TweenColorImage(picture, Engine::Color::White(), kColorSeconds)
      .SetEase(Engine::Ease::OutBack);
  auto* rect = Engine::RectTransform::Of(picture->gameObject());
  // Without a RectTransform the stars fall back to the centre anchor (0.5, 0.5) with no offset.
  starFx_ = Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
      gameObject(), MasterManager::StarFx, rect ? rect->AnchorMax() : Engine::Vec2{0.5f, 0.5f},
      rect ? rect->AnchoredPosition() : Engine::Vec2{0, 0});
}

}  // namespace Game::Scripts::Teacher
