#include "game/minigames/kit/PhaseSwitch.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace Game::Scripts::Kit {

void PhaseSwitch::Awake() {
  if (Engine::Image* m = mask.Get()) {
    Engine::Color c = m->color();
    c.a = 0;
    m->SetColor(c);
    m->raycastTarget = false;
  }
}

void PhaseSwitch::OnDestroy() {
  // The sequence dies with this component; without this the mask would stay where its fade
  // stopped and take every tap for good.
  Abandon();
}

void PhaseSwitch::Abandon() {
  if (!switching_) return;
  switching_ = false;
  if (Engine::Image* m = mask.Get()) {
    Engine::Color c = m->color();
    c.a = 0;
    m->SetColor(c);
    m->raycastTarget = false;
  }
}

void PhaseSwitch::Switch(std::function<void()> between, std::function<void()> after) {
  if (switching_) {
    Engine::Log::Error("PhaseSwitch: a switch was asked for while one runs; it is ignored");
    return;
  }
  Engine::Image* m = mask.Get();
  if (!m) {
    Engine::Log::Error("PhaseSwitch: no mask; the phases change at once");
    if (between) between();
    if (after) after();
    return;
  }
  switching_ = true;
  m->raycastTarget = true;  // from the first frame of the fade, taps land on the mask
  Engine::Sequence s = Engine::Tweens::NewSequence();
  s.Append(Engine::UiTweens::Fade(m, 1, fadeInSeconds));
  s.AppendCallback(Engine::Bind(this, [between](PhaseSwitch*) {
    if (between) between();
  }));
  s.AppendInterval(holdSeconds);
  s.Append(Engine::UiTweens::Fade(m, 0, fadeOutSeconds));
  s.AppendCallback(Engine::Bind(this, [after](PhaseSwitch* self) { self->Done(after); }));
  // Killed before its end (every tween killed, as a win does): the mask clears and lets taps
  // through, and a later switch is taken again.
  s.OnKill(Engine::Bind(this, &PhaseSwitch::Abandon));
  s.SetTarget(this);
}

void PhaseSwitch::Done(const std::function<void()>& after) {
  switching_ = false;
  if (Engine::Image* m = mask.Get()) m->raycastTarget = false;
  if (after) after();
}

}  // namespace Game::Scripts::Kit
