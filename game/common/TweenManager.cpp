/*
 * Builds the game's tweens on the engine's tween library, from single scales, moves, fades and
 * colours to ready-made pop, shake, blink, spin and swing effects. Most overloads with a start
 * value put the target there at once and then call the form without one. Velocity forms measure
 * the distance from the current value and turn it into a duration, so the start has to be placed
 * first. Instance() configures the library on first use in a world. Repeating effects chain
 * themselves through completion callbacks and run each step on one shared TweenerExtraRef, which
 * the caller receives.
 */
#include "game/common/TweenManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TextTypingValue.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/common/LoadSource.h"

namespace Zenk::Common {

using Engine::Ease;
using Engine::Ref;
using Engine::RotateMode;
using Engine::TransformTweens;
using Engine::Tweens;
using Engine::UiTweens;

namespace {

// The loaded asset of this world, and the stand-in used when it is missing.
struct TweenManagerState final : Engine::Service {
  explicit TweenManagerState(Engine::World&) {}
  // Set by the first Setup whether or not the asset loads, so a missing asset is searched for and
  // logged once, not on every Instance().
  bool setUp = false;
  TweenManager* asset = nullptr;
  // Held by value, so Instance() has an object to return even when no asset was loaded.
  TweenManager standIn;
};

TweenManagerState& State() { return Engine::World::Get().GetService<TweenManagerState>(); }

// Seconds needed to cover a distance at a given speed. The sign of the distance is dropped, so
// callers may subtract in either order: -300 at a velocity of 150 gives 2.
float VelocityDuration(float distance, float velocity) {
  // Written as a negated test so that NaN is caught as well as zero and negative values; a plain
  // "velocity <= 0" would let NaN through to the division.
  if (!(velocity > 0)) {
    Engine::Log::Error(fmt::format(
        "TweenManager: velocity must be above 0 (got {}); the tween takes no time", velocity));
    return 0;
  }
  return std::abs(distance) / velocity;
}

// Reads the position in the space the tween will run in, so that it can be compared with a target
// given in that same space.
Engine::Vec3 Position(Engine::Transform* t, bool local) {
  return local ? t->LocalPosition() : t->Position();
}

void SetPosition(Engine::Transform* t, bool local, Engine::Vec3 p) {
  if (local) {
    t->SetLocalPosition(p);
  } else {
    t->SetPosition(p);
  }
}

Engine::Vec3 Uniform(float v) { return {v, v, v}; }

/// One axis of a position moved at `velocity` units per second.
Engine::Tween MoveAxisVelocity(Engine::Transform* t, Engine::Axis axis, float to, float velocity,
                               bool local, bool unscaled) {
  // The current position is read before the engine is called, so a null transform has to be turned
  // away here, with an empty tween as the result.
  if (!t) return {};
  // Only this axis counts towards the time: going from x = 2 to x = -4 at velocity 3 takes 2
  // seconds, whatever the other axes hold.
  const float from = Position(t, local)[static_cast<int>(axis)];
  return Engine::TransformTweens::MoveAxis(t, axis, to, VelocityDuration(from - to, velocity),
                                           local)
      .SetIgnoreTimeScale(unscaled);
}

/// Puts one axis of a position at `value` (the start forms).
void SetPositionAxis(Engine::Transform* t, Engine::Axis axis, float value, bool local) {
  if (!t) return;
  // Reads the whole position, replaces one component and writes it back, so the other two axes
  // keep their current values.
  Engine::Vec3 p = Position(t, local);
  p[static_cast<int>(axis)] = value;
  SetPosition(t, local, p);
}

}  // namespace

// [SECTION] Set-up ------------------------------------------------------------------------------

TweenManager* TweenManager::Instance() {
  TweenManagerState& state = State();
  // Set-up waits for the first use in each world, so no explicit call to Setup is needed before
  // making tweens.
  if (!state.setUp) Setup();
  return state.asset ? state.asset : &state.standIn;
}

void TweenManager::Setup() {
  TweenManagerState& state = State();
  // Marked before the load, so a call to Instance() made while loading does not start Setup a
  // second time.
  state.setUp = true;
  state.asset = LoadSource::LoadObject<TweenManager>(kAssetName);
  if (!state.asset) {
    Engine::Log::Error(
        fmt::format("TweenManager: the data asset \"{}\" is missing. Create it in the resources "
                    "(content/resources/{}.json, it may hold just {{}}).",
                    kAssetName, kAssetName));
  }
  Engine::Tweens::Init({.recycleTweens = false,
                        .safeMode = true,
                        .logBehaviour = Engine::TweenLogBehaviour::Verbose});
  Engine::Tweens::SetCapacity(500, 50);
}

// [SECTION] Transforms --------------------------------------------------------------------------

Engine::Tween TweenManager::TweenScaleTime(Transform* t, Vec3 to, float duration, bool unscaled) {
  // With unscaled true the tween ignores the time scale, so it keeps its pace while the game is
  // slowed or frozen. The other methods pass the flag on in the same way.
  return TransformTweens::Scale(t, to, duration).SetIgnoreTimeScale(unscaled);
}

Engine::Tween TweenManager::TweenScaleTime(Transform* t, Vec3 start, Vec3 to, float duration,
                                           bool unscaled) {
  // Applied before the tween is made, because the call below is told only where to end.
  if (t) t->SetLocalScale(start);
  return TweenScaleTime(t, to, duration, unscaled);
}

Engine::Tween TweenManager::TweenScaleY(Transform* t, float to, float duration, bool unscaled) {
  return TransformTweens::ScaleAxis(t, Engine::Axis::Y, to, duration).SetIgnoreTimeScale(unscaled);
}

Engine::Tween TweenManager::TweenScaleY(Transform* t, float start, float to, float duration,
                                        bool unscaled) {
  // The setter takes a whole vector, so the current x and z are passed back unchanged.
  if (t) t->SetLocalScale({t->LocalScale().x, start, t->LocalScale().z});
  return TweenScaleY(t, to, duration, unscaled);
}

Engine::Tween TweenManager::TweenScale(Transform* t, float to, float duration, bool unscaled) {
  return TweenScaleTime(t, Uniform(to), duration, unscaled);
}

Engine::Tween TweenManager::TweenScale(Transform* t, float start, float to, float duration,
                                       bool unscaled) {
  return TweenScaleTime(t, Uniform(start), Uniform(to), duration, unscaled);
}

Engine::Tween TweenManager::TweenScaleVelocity(Transform* t, float to, float velocity,
                                               bool unscaled) {
  if (!t) return {};
  // The distance is taken from x alone, which fits a uniform scale. For a scale of (1, 2, 1) going
  // to 3 at velocity 1, x needs 2 seconds, and y covers its shorter way in the same time.
  return TweenScale(t, to, VelocityDuration(to - t->LocalScale().x, velocity), unscaled);
}

Engine::Tween TweenManager::TweenScaleVelocity(Transform* t, float start, float to, float velocity,
                                               bool unscaled) {
  // Both ends are known, so the duration needs nothing from the transform: 0.5 to 2 at velocity 3
  // takes 0.5 seconds. A null transform skips the start further down.
  return TweenScale(t, start, to, VelocityDuration(to - start, velocity), unscaled);
}

Engine::Tween TweenManager::TweenMoveTime(Transform* t, Vec3 to, float duration, bool isLocal,
                                          bool unscaled) {
  return TransformTweens::Move(t, to, duration, isLocal).SetIgnoreTimeScale(unscaled);
}

Engine::Tween TweenManager::TweenMoveTime(Transform* t, Vec3 start, Vec3 to, float duration,
                                          bool isLocal, bool unscaled) {
  // The start is read in the same space as the target, so both are local or both are world
  // positions.
  if (t) SetPosition(t, isLocal, start);
  return TweenMoveTime(t, to, duration, isLocal, unscaled);
}

Engine::Tween TweenManager::TweenMoveVelocity(Transform* t, Vec3 to, float velocity, bool isLocal,
                                              bool unscaled) {
  if (!t) return {};
  // Straight-line distance in the chosen space: from (0, 0, 0) to (3, 4, 0) is 5, which at
  // velocity 10 takes 0.5 seconds.
  const float distance = glm::distance(Position(t, isLocal), to);
  return TweenMoveTime(t, to, VelocityDuration(distance, velocity), isLocal, unscaled);
}

Engine::Tween TweenManager::TweenMoveVelocity(Transform* t, Vec3 start, Vec3 to, float velocity,
                                              bool isLocal, bool unscaled) {
  // Has to come before the call below, which measures its distance from wherever the transform
  // stands at that moment.
  if (t) SetPosition(t, isLocal, start);
  return TweenMoveVelocity(t, to, velocity, isLocal, unscaled);
}

Engine::Tween TweenManager::TweenMoveVelocityX(Transform* t, float to, float velocity, bool isLocal,
                                               bool unscaled) {
  return MoveAxisVelocity(t, Engine::Axis::X, to, velocity, isLocal, unscaled);
}

Engine::Tween TweenManager::TweenMoveVelocityX(Transform* t, float start, float to, float velocity,
                                               bool isLocal, bool unscaled) {
  // Both helpers turn a null transform away themselves, so no check is needed here. The order
  // matters: the second one reads the position the first has just set.
  SetPositionAxis(t, Engine::Axis::X, start, isLocal);
  return MoveAxisVelocity(t, Engine::Axis::X, to, velocity, isLocal, unscaled);
}

Engine::Tween TweenManager::TweenMoveVelocityY(Transform* t, float to, float velocity, bool isLocal,
                                               bool unscaled) {
  return MoveAxisVelocity(t, Engine::Axis::Y, to, velocity, isLocal, unscaled);
}

Engine::Tween TweenManager::TweenMoveVelocityY(Transform* t, float start, float to, float velocity,
                                               bool isLocal, bool unscaled) {
  SetPositionAxis(t, Engine::Axis::Y, start, isLocal);
  return MoveAxisVelocity(t, Engine::Axis::Y, to, velocity, isLocal, unscaled);
}

Engine::Sequence TweenManager::TweenJumpTime(Transform* t, Vec3 to, float jumpPower, int numJump,
                                             float duration, bool isLocal, bool unscaled) {
  // A jump is a Sequence, so the time-scale flag goes on the sequence as a whole and not on its
  // parts.
  Sequence s = TransformTweens::Jump(t, to, jumpPower, numJump, duration, isLocal);
  s.SetIgnoreTimeScale(unscaled);
  return s;
}

Engine::Sequence TweenManager::TweenJumpTime(Transform* t, Vec3 start, Vec3 to, float jumpPower,
                                             int numJump, float duration, bool isLocal,
                                             bool unscaled) {
  if (t) t->SetPosition(start);  // the world position, whatever isLocal says
  return TweenJumpTime(t, to, jumpPower, numJump, duration, isLocal, unscaled);
}

Engine::Sequence TweenManager::TweenJumpVelocity(Transform* t, Vec3 to, float jumpPower,
                                                 int numJump, float velocity, bool isLocal,
                                                 bool unscaled) {
  if (!t) return {};
  const float distance = glm::distance(t->Position(), to);
  // The velocity applies to the straight line between the two points; neither the height of the
  // arc nor the number of jumps lengthens the duration.
  return TweenJumpTime(t, to, jumpPower, numJump, VelocityDuration(distance, velocity), isLocal,
                       unscaled);
}

Engine::Sequence TweenManager::TweenJumpVelocity(Transform* t, Vec3 start, Vec3 to, float jumpPower,
                                                 int numJump, float velocity, bool isLocal,
                                                 bool unscaled) {
  if (t) t->SetPosition(start);
  return TweenJumpVelocity(t, to, jumpPower, numJump, velocity, isLocal, unscaled);
}

Engine::Tween TweenManager::TweenRotate(Transform* t, Vec3 to, float duration, RotateMode mode,
                                        bool isLocal, bool unscaled) {
  return TransformTweens::Rotate(t, to, duration, mode, isLocal).SetIgnoreTimeScale(unscaled);
}

Engine::Tween TweenManager::TweenRotate(Transform* t, Vec3 start, Vec3 to, float duration,
                                        RotateMode mode, bool isLocal, bool unscaled) {
  // The start angles go into the same space the tween turns in, so isLocal has one meaning for
  // both ends.
  if (t) {
    if (isLocal) {
      t->SetLocalEulerAngles(start);
    } else {
      t->SetEulerAngles(start);
    }
  }
  return TweenRotate(t, to, duration, mode, isLocal, unscaled);
}

Engine::Tween TweenManager::TweenShake(Transform* t, float duration, float strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut,
                                       bool unscaled) {
  return TransformTweens::ShakePosition(t, duration, strength, vibrato, randomness, snapping,
                                        fadeOut)
      .SetIgnoreTimeScale(unscaled);
}

// [SECTION] UI and render -----------------------------------------------------------------------

namespace {
// Takes the vector by value and returns the changed copy, so one component can be replaced inside
// a setter call. Index 0 is x and 1 is y.
Engine::Vec2 WithAxis(Engine::Vec2 v, int i, float value) {
  v[i] = value;
  return v;
}
}  // namespace

// Runs a statement only when the target is not null. It is a macro because the statement itself
// dereferences the target: pasted inside the if, it is not evaluated for null, as a function
// argument would be. Commas in the statement must stay inside parentheses.
#define TJ_START(target, setup) \
  if (target) {                 \
    setup;                      \
  }

Engine::Tween TweenManager::TweenFillImageTime(Engine::Image* image, float to, float duration,
                                               bool unscaled) {
  return UiTweens::FillAmount(image, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenFillImageTime(Engine::Image* image, float start, float to,
                                               float duration, bool unscaled) {
  TJ_START(image, image->SetFillAmount(start));
  return TweenFillImageTime(image, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenFillImageVelocity(Engine::Image* image, float to, float velocity,
                                                   bool unscaled) {
  // The fill amount is read below to find the distance, so null has to leave first.
  if (!image) return {};
  // Velocity is in fill amount per second: from 0.25 to 1 at 0.5 takes 1.5 seconds.
  return TweenFillImageTime(image, to, VelocityDuration(to - image->FillAmount(), velocity),
                            unscaled);
}
Engine::Tween TweenManager::TweenFillImageVelocity(Engine::Image* image, float start, float to,
                                                   float velocity, bool unscaled) {
  // Set first, because the call below reads the amount back from the image to work out the time.
  TJ_START(image, image->SetFillAmount(start));
  return TweenFillImageVelocity(image, to, velocity, unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaImage(Engine::Image* image, float to, float duration,
                                                  bool unscaled) {
  // The cast selects the Graphic overload of Fade, which is also called below with canvas groups
  // and sprite renderers.
  return UiTweens::Fade(static_cast<Engine::Graphic*>(image), to, duration)
      .SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaImage(Engine::Image* image, float start, float to,
                                                  float duration, bool unscaled) {
  // Only the alpha is replaced; red, green and blue stay as they are, so a tinted image keeps its
  // tint.
  TJ_START(image, image->SetColor(image->color().WithAlpha(start)));
  return TweenChangeAlphaImage(image, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenColorImage(Engine::Image* image, Engine::Color to, float duration,
                                            bool unscaled) {
  return UiTweens::Color(static_cast<Engine::Graphic*>(image), to, duration)
      .SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenColorImage(Engine::Image* image, Engine::Color start,
                                            Engine::Color to, float duration, bool unscaled) {
  // Replaces the whole colour, alpha included, unlike the start of the alpha form above.
  TJ_START(image, image->SetColor(start));
  return TweenColorImage(image, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenerColorText(Engine::Text* text, Engine::Color to, float duration,
                                             bool unscaled) {
  return UiTweens::Color(static_cast<Engine::Graphic*>(text), to, duration)
      .SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenerColorText(Engine::Text* text, Engine::Color start,
                                             Engine::Color to, float duration, bool unscaled) {
  TJ_START(text, text->SetColor(start));
  return TweenerColorText(text, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaText(Engine::Text* text, float to, float duration,
                                                 bool unscaled) {
  return UiTweens::Fade(static_cast<Engine::Graphic*>(text), to, duration)
      .SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaText(Engine::Text* text, float start, float to,
                                                 float duration, bool unscaled) {
  TJ_START(text, text->SetColor(text->color().WithAlpha(start)));
  return TweenChangeAlphaText(text, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenRunTextTime(Engine::Text* text, std::string st, float duration,
                                             bool unscaled) {
  return UiTweens::Type(text, std::move(st), duration).SetIgnoreTimeScale(unscaled);
}
// The third argument is the time for one letter, not a speed: a larger value types more slowly,
// the reverse of the other velocity forms, and it does not go through VelocityDuration.
Engine::Tween TweenManager::TweenRunTextVelocity(Engine::Text* text, std::string st,
                                                 float secondPerLetter, bool unscaled) {
  // Counts code points, not bytes, so an accented letter stored as one code point costs one step:
  // 20 letters at 0.05 take 1 second. Must come before the next line, which moves the string away.
  const float letters = static_cast<float>(Engine::TextTypingValue::CountCodePoints(st));
  return TweenRunTextTime(text, std::move(st), letters * secondPerLetter, unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaCanvasGroup(Engine::CanvasGroup* group, float to,
                                                        float duration, bool unscaled) {
  return UiTweens::Fade(group, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaCanvasGroup(Engine::CanvasGroup* group, float start,
                                                        float to, float duration, bool unscaled) {
  TJ_START(group, group->SetAlpha(start));
  return TweenChangeAlphaCanvasGroup(group, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaSpriteRend(Engine::SpriteRenderer* sprite, float to,
                                                       float duration, bool unscaled) {
  return UiTweens::Fade(sprite, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenChangeAlphaSpriteRend(Engine::SpriteRenderer* sprite, float start,
                                                       float to, float duration, bool unscaled) {
  // Keeps the sprite's own red, green and blue and changes only its alpha.
  TJ_START(sprite, sprite->SetColor(sprite->color().WithAlpha(start)));
  return TweenChangeAlphaSpriteRend(sprite, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenColorSpriteRend(Engine::SpriteRenderer* sprite,
                                                 Engine::Color start, Engine::Color to,
                                                 float duration, bool unscaled) {
  TJ_START(sprite, sprite->SetColor(start));
  // Calls the library directly, as there is no form without a start to pass on to. The null check
  // above covers only the start colour.
  return UiTweens::Color(sprite, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenSizeDelta(Engine::RectTransform* rect, Engine::Vec2 to,
                                           float duration, bool unscaled) {
  return UiTweens::SizeDelta(rect, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenSizeDelta(Engine::RectTransform* rect, Engine::Vec2 start,
                                           Engine::Vec2 to, float duration, bool unscaled) {
  TJ_START(rect, rect->SetSizeDelta(start));
  return TweenSizeDelta(rect, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenSizeDeltaY(Engine::RectTransform* rect, float to, float duration,
                                            bool unscaled) {
  return UiTweens::SizeDeltaAxis(rect, Engine::Axis::Y, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorTime(Engine::RectTransform* rect, Engine::Vec2 to,
                                                float duration, bool unscaled) {
  return UiTweens::AnchorPos(rect, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorTime(Engine::RectTransform* rect, Engine::Vec2 start,
                                                Engine::Vec2 to, float duration, bool unscaled) {
  TJ_START(rect, rect->SetAnchoredPosition(start));
  return TweenMoveAnchorTime(rect, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorVelocity(Engine::RectTransform* rect, Engine::Vec2 to,
                                                    float velocity, bool unscaled) {
  if (!rect) return {};
  // Measured between anchored positions, not world positions: from (0, 0) to (30, 40) is 50, so
  // velocity 100 gives 0.5 seconds.
  const float distance = glm::distance(rect->AnchoredPosition(), to);
  return TweenMoveAnchorTime(rect, to, VelocityDuration(distance, velocity), unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorVelocity(Engine::RectTransform* rect, Engine::Vec2 start,
                                                    Engine::Vec2 to, float velocity,
                                                    bool unscaled) {
  // Placed first, since the duration below is worked out from the rectangle's current anchored
  // position.
  TJ_START(rect, rect->SetAnchoredPosition(start));
  return TweenMoveAnchorVelocity(rect, to, velocity, unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorTimeX(Engine::RectTransform* rect, float to,
                                                 float duration, bool unscaled) {
  return UiTweens::AnchorPosAxis(rect, Engine::Axis::X, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorTimeX(Engine::RectTransform* rect, float start, float to,
                                                 float duration, bool unscaled) {
  // Only x jumps to the start; the current y is read and written back.
  TJ_START(rect, rect->SetAnchoredPosition(WithAxis(rect->AnchoredPosition(), 0, start)));
  return TweenMoveAnchorTimeX(rect, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorTimeY(Engine::RectTransform* rect, float to,
                                                 float duration, bool unscaled) {
  return UiTweens::AnchorPosAxis(rect, Engine::Axis::Y, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorTimeY(Engine::RectTransform* rect, float start, float to,
                                                 float duration, bool unscaled) {
  // The same for y: index 1 is replaced and the current x is kept.
  TJ_START(rect, rect->SetAnchoredPosition(WithAxis(rect->AnchoredPosition(), 1, start)));
  return TweenMoveAnchorTimeY(rect, to, duration, unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorVelocityX(Engine::RectTransform* rect, float to,
                                                     float velocity, bool unscaled) {
  if (!rect) return {};
  // Only the horizontal distance sets the time: from x = 120 to x = -30 at 300 per second takes
  // 0.5 seconds, and y plays no part.
  return TweenMoveAnchorTimeX(rect, to, VelocityDuration(rect->AnchoredPosition().x - to, velocity),
                              unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorVelocityX(Engine::RectTransform* rect, float start,
                                                     float to, float velocity, bool unscaled) {
  TJ_START(rect, rect->SetAnchoredPosition(WithAxis(rect->AnchoredPosition(), 0, start)));
  return TweenMoveAnchorVelocityX(rect, to, velocity, unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorVelocityY(Engine::RectTransform* rect, float to,
                                                     float velocity, bool unscaled) {
  if (!rect) return {};
  // The subtraction may be negative when moving up; VelocityDuration uses its absolute value.
  return TweenMoveAnchorTimeY(rect, to, VelocityDuration(rect->AnchoredPosition().y - to, velocity),
                              unscaled);
}
Engine::Tween TweenManager::TweenMoveAnchorVelocityY(Engine::RectTransform* rect, float start,
                                                     float to, float velocity, bool unscaled) {
  TJ_START(rect, rect->SetAnchoredPosition(WithAxis(rect->AnchoredPosition(), 1, start)));
  return TweenMoveAnchorVelocityY(rect, to, velocity, unscaled);
}
Engine::Tween TweenManager::TweenOrthoCameraSize(Engine::Camera* camera, float to, float duration,
                                                 bool unscaled) {
  return UiTweens::OrthoSize(camera, to, duration).SetIgnoreTimeScale(unscaled);
}
Engine::Tween TweenManager::TweenOrthoCameraSizeVelocity(Engine::Camera* camera, float to,
                                                         float velocity, bool unscaled) {
  // The current size is needed for the duration, so a null camera gives an empty tween here.
  if (!camera) return {};
  // Velocity is in units of orthographic size per second: from 5 to 8 at 2 takes 1.5 seconds.
  return TweenOrthoCameraSize(
      camera, to, VelocityDuration(camera->OrthographicSize() - to, velocity), unscaled);
}

#undef TJ_START

// One cycle fades the alpha from 0 to 1 and back to 0, each way lasting timeBlink, so 0.5 makes a
// blink of 1 second. The second fade starts from the completion of the first, and a loop starts
// the next cycle by calling this method again.
TweenerExtraRef TweenManager::BlinkImage(Engine::Image* image, bool loop, Callback onComplete,
                                         float timeBlink, bool unscaled, TweenerExtraRef extra) {
  // A handle is made only when none was given. Later cycles pass the same one in, so the handle
  // the caller holds keeps covering the step now running.
  if (!extra) extra = TweenerExtraRef::Start();
  // The callbacks run after this method has returned, when the image may be gone. The Ref then
  // reads as null, where a raw pointer would dangle.
  Ref<Engine::Image> ref(image);
  extra.Run(TweenChangeAlphaImage(image, 0.0f, 1.0f, timeBlink, unscaled)
                .OnComplete([ref, loop, onComplete, timeBlink, unscaled, extra] {
                  // If the image was destroyed during the first fade, the chain ends here and
                  // onComplete is not called.
                  if (!ref) return;
                  extra.Run(Instance()
                                ->TweenChangeAlphaImage(ref.Get(), 1.0f, 0.0f, timeBlink, unscaled)
                                .OnComplete([ref, loop, onComplete, timeBlink, unscaled, extra] {
                                  // When looping, the next cycle is started before onComplete
                                  // runs, and onComplete is called after every cycle, not once at
                                  // the end.
                                  if (loop && ref) {
                                    Instance()->BlinkImage(ref.Get(), loop, onComplete, timeBlink,
                                                           unscaled, extra);
                                  }
                                  if (onComplete) onComplete();
                                }));
                }));
  return extra;
}

// [SECTION] Utilities ---------------------------------------------------------------------------

Engine::Tween TweenManager::TweenDelay(float delayTime, Callback callback, bool unscaled) {
  return Tweens::DelayedCall(delayTime, std::move(callback), unscaled);
}

Engine::Tween TweenManager::TweenFloat(float from, float to, float duration,
                                       std::function<void(float)> onUpdate) {
  // Has no unscaled choice, unlike most methods here: the value always follows the time scale.
  return Tweens::Float(from, to, duration, std::move(onUpdate)).SetIgnoreTimeScale(false);
}

float TweenManager::TweenEasedValue(float from, float to, float lifetimePercentage, Ease ease) {
  // The percentage is a fraction, not a number up to 100. Where the ease yields 0.25, going from
  // 10 to 30 gives 15. Eases that overshoot, such as the Back family, can give a result outside
  // the two ends.
  return from + (to - from) * Engine::Easing::Evaluate(ease, lifetimePercentage);
}

float TweenManager::TweenEasedValue(float from, float to, float lifetimePercentage,
                                    const Engine::EaseCurve& curve) {
  // An empty curve cannot be called, so it falls back to the Ease overload.
  if (!curve) return TweenEasedValue(from, to, lifetimePercentage, Ease::Unset);
  // The input is held to 0 to 1, but the curve's output is not, so a curve that rises above 1
  // carries the value past the end.
  return from + (to - from) * curve(std::clamp(lifetimePercentage, 0.0f, 1.0f));
}

void TweenManager::KillTween(Tween tween) {
  // A tween that is no longer active is left alone, so a handle kept after its tween ended can
  // still be passed in.
  if (!tween.IsActive()) return;
  tween.Pause();
  tween.Kill(false);
}

// Not limited to tweens made through this class, so use it only when nothing running needs to go
// on.
void TweenManager::KillAllTween() { Tweens::KillAll(false); }

// [SECTION] Effects -----------------------------------------------------------------------------

Engine::Tween TweenManager::ScaleToShow(Transform* t, Callback onComplete) {
  if (!t) return {};
  // Starts from zero whatever the scale is now, so the object grows fully even when it was visible
  // or half hidden.
  t->SetLocalScale(Uniform(0));
  // OutBack swells a little past full size and settles back. The end is always 1, so an object
  // that normally has another scale does not get it back.
  return TransformTweens::Scale(t, Uniform(1), 0.4f)
      .SetEase(Ease::OutBack)
      .OnComplete(std::move(onComplete));
}

Engine::Tween TweenManager::ScaleToHide(Transform* t, Callback onComplete) {
  if (!t) return {};
  // Goes to full size first, so the mirror of ScaleToShow plays from the same point each time.
  // InBack swells slightly before shrinking. The object stays active at scale 0 unless onComplete
  // does something about it.
  t->SetLocalScale(Uniform(1));
  return TransformTweens::Scale(t, Uniform(0), 0.4f)
      .SetEase(Ease::InBack)
      .OnComplete(std::move(onComplete));
}

void TweenManager::ShakeFail(Transform* t, Callback onComplete) {
  if (!t) return;
  Sequence s = Tweens::NewSequence();
  // Tilts to 15 degrees, across to -15 and back to 0. The middle leg covers 30 degrees in 0.2
  // seconds and the outer ones 15 in 0.1, so from an upright start the speed is an even 150
  // degrees per second. The callback sits on the last leg and so runs after 0.4 seconds; any
  // earlier tilt is replaced by 0.
  s.Append(TransformTweens::Rotate(t, {0, 0, 15}, 0.1f, RotateMode::Fast))
      .Append(TransformTweens::Rotate(t, {0, 0, -15}, 0.2f, RotateMode::Fast))
      .Append(TransformTweens::Rotate(t, {0, 0, 0}, 0.1f, RotateMode::Fast).OnComplete(onComplete));
  // The sequence is created without reference to t, so its target has to be given separately.
  s.SetTarget(t);
}

void TweenManager::ScaleConfirm(Transform* t, Callback onComplete) {
  if (!t) return;
  Sequence s = Tweens::NewSequence();
  // Grows to 1.2 and settles at 1, in 0.3 seconds altogether. Both are absolute scales, not
  // multiples of the object's own.
  s.Append(TransformTweens::Scale(t, Uniform(1.2f), 0.2f))
      .Append(TransformTweens::Scale(t, Uniform(1), 0.1f).OnComplete(std::move(onComplete)));
  s.SetTarget(t);
}

TweenerExtraRef TweenManager::ScaleBlinkEffectTime(Transform* t, float scaleTime, float scaleValue,
                                                   bool isLoop, Callback onComplete) {
  // Starts a chain with a fresh handle; the longer form exists so that later cycles can go on with
  // the same one.
  return ScaleBlinkEffectTimeP(t, scaleTime, scaleValue, isLoop, std::move(onComplete),
                               TweenerExtraRef::Start());
}

TweenerExtraRef TweenManager::ScaleBlinkEffectTimeP(Transform* t, float scaleTime, float scaleValue,
                                                    bool isLoop, Callback onComplete,
                                                    TweenerExtraRef extra) {
  if (!extra) extra = TweenerExtraRef::Start();
  // The steps reach the transform through a Ref: the chain outlives any caller's frame.
  Ref<Transform> ref(t);
  // Scales to scaleValue and then to 1, each in scaleTime, so 0.3 gives a cycle of 0.6 seconds.
  // The first cycle starts from whatever scale the object has; repeats start from 1.
  extra.Run(TransformTweens::Scale(t, Uniform(scaleValue), scaleTime)
                .OnComplete([ref, scaleTime, scaleValue, isLoop, onComplete, extra] {
                  // A transform destroyed during the first half ends the chain without onComplete.
                  if (!ref) return;
                  extra.Run(
                      TransformTweens::Scale(ref.Get(), Uniform(1), scaleTime)
                          .OnComplete([ref, scaleTime, scaleValue, isLoop, onComplete, extra] {
                            // The repeat is started before onComplete, which therefore runs once
                            // per cycle while looping. If the transform is gone by now there is no
                            // repeat, but onComplete still runs.
                            if (isLoop && ref) {
                              Instance()->ScaleBlinkEffectTimeP(ref.Get(), scaleTime, scaleValue,
                                                                isLoop, onComplete, extra);
                            }
                            if (onComplete) onComplete();
                          }));
                }));
  return extra;
}

TweenerExtraRef TweenManager::Rotate(Transform* t, float timePerSpin, bool unscaled,
                                     TweenerExtraRef extra) {
  if (!extra) extra = TweenerExtraRef::Start();
  Ref<Transform> ref(t);
  // LocalAxisAdd turns by the given amount from the present rotation. An absolute target of -360
  // would be the same orientation as 0, not a full turn.
  extra.Run(TransformTweens::Rotate(t, {0, 0, -360}, timePerSpin, RotateMode::LocalAxisAdd)
                .SetIgnoreTimeScale(unscaled)
                .OnComplete([ref, timePerSpin, unscaled, extra] {
                  // Each finished turn starts the next on the same handle, so the spin has no end
                  // of its own; it lasts until the handle's tween is stopped or the transform is
                  // destroyed.
                  if (ref) Instance()->Rotate(ref.Get(), timePerSpin, unscaled, extra);
                }));
  return extra;
}

namespace {
// One step of the swing; the last one ends the cycle.
struct SwingPlan {
  // Base values that each step multiplies by its entry in kAngle and kTime.
  float angle, time;
  bool isLoop;
  std::function<void()> onComplete;
  Ease ease;
};

// Plays one leg and calls itself for the next when that leg completes. With angle 10 and time 1
// the legs go to 10, -10, 10, -10 and 0 in 0.5, 1, 1, 1 and 0.5 seconds, 4 seconds in all. The
// callbacks share the plan, which keeps it alive between legs.
void SwingStep(Ref<Engine::Transform> ref, std::shared_ptr<SwingPlan> plan, TweenerExtraRef extra,
               int step) {
  if (!ref) return;
  static constexpr float kAngle[] = {1, -1, 1, -1, 0};
  // The first and last legs cover half the arc of the others, so they get half the time and the
  // pace stays even.
  static constexpr float kTime[] = {0.5f, 1, 1, 1, 0.5f};
  extra.Run(TransformTweens::Rotate(ref.Get(), {0, 0, plan->angle * kAngle[step]},
                                    plan->time * kTime[step], RotateMode::Fast)
                .SetEase(plan->ease)
                .OnComplete([ref, plan, extra, step] {
                  // 4 is the last index of both tables; it has to change with their length.
                  if (step < 4) {
                    SwingStep(ref, plan, extra, step + 1);
                    return;
                  }
                  // The last leg ended at angle 0, where the first one begins, so cycles join
                  // without a jump. The new cycle starts before onComplete is called, once per
                  // cycle.
                  if (plan->isLoop) SwingStep(ref, plan, extra, 0);
                  if (plan->onComplete) plan->onComplete();
                }));
}
}  // namespace

TweenerExtraRef TweenManager::SwingObj(Transform* t, float angle, float time, bool isLoop,
                                       Callback onComplete, Ease easeType, TweenerExtraRef extra) {
  if (!extra) extra = TweenerExtraRef::Start();
  // With a null transform SwingStep returns at once, and the caller still gets a handle, though no
  // swing was started on it.
  SwingStep(
      Ref<Transform>(t),
      std::make_shared<SwingPlan>(SwingPlan{angle, time, isLoop, std::move(onComplete), easeType}),
      extra, 0);
  return extra;
}

}  // namespace Zenk::Common
