/*
 * Forwards calls from game code to the TweenEngine that is current at that moment. The engine is
 * looked up afresh on each call, so no state is kept here. Float and TypeText only wrap their
 * arguments in a TweenValue and go through Custom.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TextTypingValue.h"

namespace Engine {

void Tweens::Init(const TweenSettings& settings) {
  if (TweenEngine* e = TweenEngine::Current()) e->Configure(settings);
}

void Tweens::SetCapacity(int tweeners, int sequences) {
  // Tweeners and sequences take their slots from one pool, so 200 and 50 reserve 250.
  if (TweenEngine* e = TweenEngine::Current()) e->Reserve(tweeners + sequences);
}

Tween Tweens::Custom(Object* target, std::unique_ptr<TweenValue> value, float duration) {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->NewTweener(target, std::move(value), duration) : Tween{};
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
  // With a null target no object's death ends this tween, so `onUpdate` must not hold a raw
  // pointer that may die first.
  return Custom(nullptr, std::make_unique<FloatValue>(from, to, std::move(onUpdate)), duration);
}

Tween Tweens::TypeText(Object* target, std::function<void(const std::string&)> setter,
                       std::string text, float duration) {
  // Linear is set explicitly, or the default ease from the settings would apply and could make the
  // letters come unevenly.
  return Custom(target, std::make_unique<TextTypingValue>(std::move(setter), std::move(text)),
                duration)
      .SetEase(Ease::Linear);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->NewDelayedCall(delay, std::move(fn), ignoreTimeScale) : Tween{};
}

Sequence Tweens::NewSequence() {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->NewSequence() : Sequence{};
}

int Tweens::Kill(const Object* target, bool complete) {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->ActiveCount() : 0;
}

}  // namespace Engine
