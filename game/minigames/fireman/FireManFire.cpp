/*
 * Runs one fire's flicker and decides whether its taps count. The flicker keeps itself going: each
 * sequence ends in a callback that starts the next with fresh random values, until its tweens are
 * killed. Taps pass only while the fire is armed and its hit count, which the hose control raises,
 * is below two.
 */
#include "game/minigames/fireman/FireManFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/fireman/FireManFireControl.h"

namespace Game::Scripts::FireMan {

void FireManFire::AddListener() {
  armed_ = true;
  // A fire that is already out stays closed to taps when armed.
  if (Engine::Graphic* area = tapArea.Get()) area->raycastTarget = !IsOut();
}

// Leaves the hit count as it is; IsOut becomes true through SetCountClick, which the hose control
// calls beforehand.
void FireManFire::PutOut() {
  if (Engine::Graphic* area = tapArea.Get()) area->raycastTarget = false;
  gameObject()->SetActive(false);
}

void FireManFire::FireClick() {
  if (!armed_ || IsOut()) return;
  if (FireManFireControl* hose = FireManFireControl::Instance()) hose->ItemClick(this);
}

void FireManFire::ScaleFire() { Flicker(kLargePeak, kLargeLow, true); }

void FireManFire::ScaleFireMinimum() { Flicker(kSmallPeak, kSmallLow, false); }

void FireManFire::StopFlicker() { Engine::Tweens::Kill(transform()); }

// One cycle lasts 1.1 to 1.3 s: the pause of 0.1 to 0.3 s and two halves of 0.5 s.
void FireManFire::Flicker(Engine::Vec2 peak, Engine::Vec2 low, bool large) {
  const float delay = Engine::Random::Range(kDelayMin, kDelayMax);
  const float up = Engine::Random::Range(peak.x, peak.y);
  const float down = Engine::Random::Range(low.x, low.y);
  Engine::Transform* t = transform();
  Engine::Sequence s = Engine::Tweens::NewSequence();
  s.AppendInterval(delay);
  s.Append(Engine::TransformTweens::Scale(t, Engine::Vec3(up, up, 1), kHalfCycleSeconds));
  s.Append(Engine::TransformTweens::Scale(t, Engine::Vec3(down, down, 1), kHalfCycleSeconds));
  s.AppendCallback(
      Engine::Bind(this, large ? &FireManFire::ScaleFire : &FireManFire::ScaleFireMinimum));
  s.SetTarget(t);  // StopFlicker kills the whole cycle, the pause included
}

}  // namespace Game::Scripts::FireMan
