// BoardFlip: the board of the teacher game. It turns over to show the next puzzle's picture as a
// black silhouette, and later brings the picture's colours back with a burst of stars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/effects/ParticleSystemCallMaster.h"

namespace Game::Scripts::Teacher {

class BoardFlip : public Engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kColorSeconds = 1.0f;

  // Scene data.
  /// The picture on the board.
  Engine::Ref<Engine::Image> question;

  /// Turns the board edge-on (90 degrees about x) in 0.5 s, puts `question` on it in black at
  /// scale 1, and turns it back in 0.5 s. Returns the sequence.
  Engine::Sequence CalculateFlip(Engine::SpriteRef next);
  /// Black at once; otherwise the colours come back over 1 s (OutBack) with "StarFx" on the
  /// picture.
  void SetColorQuestion(bool isBlack = true);

 private:
  /// The stars' handle: a burst starts (and later returns to its pool) only while its handle
  /// is held.
  Zenk::Effect::ParticleSystemCallMaster::ParticleInfoRef starFx_;
};

}  // namespace Game::Scripts::Teacher
