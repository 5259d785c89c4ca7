// TweenManager: the game's set of ready-made tweens and effects over the tween library. Every
// operation starts its tween at once and returns it, so the caller can add callbacks or an ease
// or kill it. Forms that take a start value set the property to it at the call; the tween then
// starts from there. `isUsingUnscaleTime` picks real time; the default is the game's scaled time.
//
// [SECTION] Set-up  [SECTION] Transforms  [SECTION] UI and render  [SECTION] Utilities
// [SECTION] Effects
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/TweenerExtra.h"

namespace Zenk::Common {

class TweenManager {
 public:
  using TweenerExtra = Zenk::Common::TweenerExtra;
  using TweenerExtraRef = Zenk::Common::TweenerExtraRef;
  using Tween = Engine::Tween;
  using Sequence = Engine::Sequence;
  using Transform = Engine::Transform;
  using Vec3 = Engine::Vec3;
  using Callback = std::function<void()>;

  /// The resource name of the asset.
  static constexpr const char* kAssetName = "Tween manager";

  // [SECTION] Set-up ----------------------------------------------------------------------------
  /// The asset, set up on first use. Never null: when the asset is missing (an error logged by
  /// Setup) a built-in one stands in, so that the game plays on.
  static TweenManager* Instance();
  /// Loads the asset by name (logging an error when it is missing) and sets the tween library
  /// up: safe mode, verbose log, room for 500 tweens and 50 sequences.
  static void Setup();

  // [SECTION] Transforms ------------------------------------------------------------------------
  Tween TweenScaleTime(Transform* t, Vec3 to, float duration, bool isUsingUnscaleTime = false);
  Tween TweenScaleTime(Transform* t, Vec3 start, Vec3 to, float duration,
                       bool isUsingUnscaleTime = false);
  /// Local scale y only.
  Tween TweenScaleY(Transform* t, float to, float duration, bool isUsingUnscaleTime = false);
  Tween TweenScaleY(Transform* t, float start, float to, float duration,
                    bool isUsingUnscaleTime = false);
  /// Uniform local scale (to, to, to).
  Tween TweenScale(Transform* t, float to, float duration, bool isUsingUnscaleTime = false);
  Tween TweenScale(Transform* t, float start, float to, float duration,
                   bool isUsingUnscaleTime = false);
  /// Uniform scale; duration = |to - scale x| / velocity (|to - start| in the start form).
  Tween TweenScaleVelocity(Transform* t, float to, float velocity, bool isUsingUnscaleTime = false);
  Tween TweenScaleVelocity(Transform* t, float start, float to, float velocity,
                           bool isUsingUnscaleTime = false);
  Tween TweenMoveTime(Transform* t, Vec3 to, float duration, bool isLocal = true,
                      bool isUsingUnscaleTime = false);
  Tween TweenMoveTime(Transform* t, Vec3 start, Vec3 to, float duration, bool isLocal = true,
                      bool isUsingUnscaleTime = false);
  /// Duration = straight-line distance in the same space / velocity.
  Tween TweenMoveVelocity(Transform* t, Vec3 to, float velocity, bool isLocal = true,
                          bool isUsingUnscaleTime = false);
  Tween TweenMoveVelocity(Transform* t, Vec3 start, Vec3 to, float velocity, bool isLocal = true,
                          bool isUsingUnscaleTime = false);
  Tween TweenMoveVelocityX(Transform* t, float to, float velocity, bool isLocal = true,
                           bool isUsingUnscaleTime = false);
  Tween TweenMoveVelocityX(Transform* t, float start, float to, float velocity, bool isLocal = true,
                           bool isUsingUnscaleTime = false);
  Tween TweenMoveVelocityY(Transform* t, float to, float velocity, bool isLocal = true,
                           bool isUsingUnscaleTime = false);
  Tween TweenMoveVelocityY(Transform* t, float start, float to, float velocity, bool isLocal = true,
                           bool isUsingUnscaleTime = false);
  /// Jumps to `to` in `numJump` hops `jumpPower` high. The start form sets the world position.
  Sequence TweenJumpTime(Transform* t, Vec3 to, float jumpPower, int numJump, float duration,
                         bool isLocal = true, bool isUsingUnscaleTime = false);
  Sequence TweenJumpTime(Transform* t, Vec3 start, Vec3 to, float jumpPower, int numJump,
                         float duration, bool isLocal = true, bool isUsingUnscaleTime = false);
  /// Duration = distance from the world position (after the start, if given) to `to` / velocity.
  Sequence TweenJumpVelocity(Transform* t, Vec3 to, float jumpPower, int numJump, float velocity,
                             bool isLocal = true, bool isUsingUnscaleTime = false);
  Sequence TweenJumpVelocity(Transform* t, Vec3 start, Vec3 to, float jumpPower, int numJump,
                             float velocity, bool isLocal = true, bool isUsingUnscaleTime = false);
  Tween TweenRotate(Transform* t, Vec3 to, float duration,
                    Engine::RotateMode mode = Engine::RotateMode::Fast, bool isLocal = true,
                    bool isUsingUnscaleTime = false);
  /// Sets the Euler angles (local or world) to `start` first.
  Tween TweenRotate(Transform* t, Vec3 start, Vec3 to, float duration,
                    Engine::RotateMode mode = Engine::RotateMode::Fast, bool isLocal = true,
                    bool isUsingUnscaleTime = false);
  Tween TweenShake(Transform* t, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90, bool snapping = false, bool fadeOut = true,
                   bool isUsingUnscaleTime = false);

  // [SECTION] UI and render -------------------------------------------------------------------
  Tween TweenFillImageTime(Engine::Image* image, float to, float duration,
                           bool isUsingUnscaleTime = false);
  Tween TweenFillImageTime(Engine::Image* image, float start, float to, float duration,
                           bool isUsingUnscaleTime = false);
  /// Duration = |to - current fill| / velocity (|to - start| in the start form).
  Tween TweenFillImageVelocity(Engine::Image* image, float to, float velocity,
                               bool isUsingUnscaleTime = false);
  Tween TweenFillImageVelocity(Engine::Image* image, float start, float to, float velocity,
                               bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaImage(Engine::Image* image, float to, float duration,
                              bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaImage(Engine::Image* image, float start, float to, float duration,
                              bool isUsingUnscaleTime = false);
  Tween TweenColorImage(Engine::Image* image, Engine::Color to, float duration,
                        bool isUsingUnscaleTime = false);
  Tween TweenColorImage(Engine::Image* image, Engine::Color start, Engine::Color to, float duration,
                        bool isUsingUnscaleTime = false);
  Tween TweenerColorText(Engine::Text* text, Engine::Color to, float duration,
                         bool isUsingUnscaleTime = false);
  Tween TweenerColorText(Engine::Text* text, Engine::Color start, Engine::Color to, float duration,
                         bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaText(Engine::Text* text, float to, float duration,
                             bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaText(Engine::Text* text, float start, float to, float duration,
                             bool isUsingUnscaleTime = false);
  /// Types `st` into the text over `duration`, Linear, rich-text tags whole.
  Tween TweenRunTextTime(Engine::Text* text, std::string st, float duration,
                         bool isUsingUnscaleTime = false);
  /// Duration = letters of `st` (tags included) x `secondPerLetter`.
  Tween TweenRunTextVelocity(Engine::Text* text, std::string st, float secondPerLetter,
                             bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaCanvasGroup(Engine::CanvasGroup* group, float to, float duration,
                                    bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaCanvasGroup(Engine::CanvasGroup* group, float start, float to,
                                    float duration, bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaSpriteRend(Engine::SpriteRenderer* sprite, float to, float duration,
                                   bool isUsingUnscaleTime = false);
  Tween TweenChangeAlphaSpriteRend(Engine::SpriteRenderer* sprite, float start, float to,
                                   float duration, bool isUsingUnscaleTime = false);
  Tween TweenColorSpriteRend(Engine::SpriteRenderer* sprite, Engine::Color start, Engine::Color to,
                             float duration, bool isUsingUnscaleTime = false);
  Tween TweenSizeDelta(Engine::RectTransform* rect, Engine::Vec2 to, float duration,
                       bool isUsingUnscaleTime = false);
  Tween TweenSizeDelta(Engine::RectTransform* rect, Engine::Vec2 start, Engine::Vec2 to,
                       float duration, bool isUsingUnscaleTime = false);
  Tween TweenSizeDeltaY(Engine::RectTransform* rect, float to, float duration,
                        bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorTime(Engine::RectTransform* rect, Engine::Vec2 to, float duration,
                            bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorTime(Engine::RectTransform* rect, Engine::Vec2 start, Engine::Vec2 to,
                            float duration, bool isUsingUnscaleTime = false);
  /// Duration = distance / velocity.
  Tween TweenMoveAnchorVelocity(Engine::RectTransform* rect, Engine::Vec2 to, float velocity,
                                bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorVelocity(Engine::RectTransform* rect, Engine::Vec2 start, Engine::Vec2 to,
                                float velocity, bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorTimeX(Engine::RectTransform* rect, float to, float duration,
                             bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorTimeX(Engine::RectTransform* rect, float start, float to, float duration,
                             bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorTimeY(Engine::RectTransform* rect, float to, float duration,
                             bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorTimeY(Engine::RectTransform* rect, float start, float to, float duration,
                             bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorVelocityX(Engine::RectTransform* rect, float to, float velocity,
                                 bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorVelocityX(Engine::RectTransform* rect, float start, float to, float velocity,
                                 bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorVelocityY(Engine::RectTransform* rect, float to, float velocity,
                                 bool isUsingUnscaleTime = false);
  Tween TweenMoveAnchorVelocityY(Engine::RectTransform* rect, float start, float to, float velocity,
                                 bool isUsingUnscaleTime = false);
  Tween TweenOrthoCameraSize(Engine::Camera* camera, float to, float duration,
                             bool isUsingUnscaleTime = false);
  /// Duration = |current - to| / velocity.
  Tween TweenOrthoCameraSizeVelocity(Engine::Camera* camera, float to, float velocity,
                                     bool isUsingUnscaleTime = false);
  /// A fade blink: alpha 0 to 1, then 1 to 0, `timeBlink` each; again when `loop`, and
  /// `onComplete` after every blink.
  TweenerExtraRef BlinkImage(Engine::Image* image, bool loop = true, Callback onComplete = nullptr,
                             float timeBlink = 0.5f, bool isUsingUnscaleTime = false,
                             TweenerExtraRef extra = nullptr);

  // [SECTION] Utilities -------------------------------------------------------------------------
  /// `callback` after `delayTime`, in scaled time unless the flag is set.
  Tween TweenDelay(float delayTime, Callback callback, bool isUsingUnscaleTime = false);
  /// A number from `from` to `to`, given to `onUpdate` at every step. Scaled time.
  Tween TweenFloat(float from, float to, float duration, std::function<void(float)> onUpdate);
  /// The eased value at `lifetimePercentage` (0 to 1); no tween is made.
  float TweenEasedValue(float from, float to, float lifetimePercentage, Engine::Ease ease);
  float TweenEasedValue(float from, float to, float lifetimePercentage,
                        const Engine::EaseCurve& curve);
  /// Stops the tween without completing it; none or a finished tween is fine.
  void KillTween(Tween tween);
  /// Kills every tween and pending delayed call without completing them.
  void KillAllTween();

  // [SECTION] Effects ---------------------------------------------------------------------------
  /// Pop in: scale 0 at once, to 1 over 0.4 s, OutBack.
  Tween ScaleToShow(Transform* t, Callback onComplete = nullptr);
  /// Pop out: scale 1 at once, to 0 over 0.4 s, InBack.
  Tween ScaleToHide(Transform* t, Callback onComplete = nullptr);
  /// The wrong-answer wiggle: z to 15, -15, 0 over 0.1, 0.2, 0.1 s.
  void ShakeFail(Transform* t, Callback onComplete = nullptr);
  /// A bump: scale 1.2 over 0.2 s, back to 1 over 0.1 s.
  void ScaleConfirm(Transform* t, Callback onComplete = nullptr);
  /// A pulse to `scaleValue` and back to 1, `scaleTime` each way; `onComplete` after every cycle.
  TweenerExtraRef ScaleBlinkEffectTime(Transform* t, float scaleTime, float scaleValue,
                                       bool isLoop = false, Callback onComplete = nullptr);
  TweenerExtraRef ScaleBlinkEffectTimeP(Transform* t, float scaleTime, float scaleValue,
                                        bool isLoop, Callback onComplete, TweenerExtraRef extra);
  /// An endless spin: -360 degrees about the own z axis every `timePerSpin`.
  TweenerExtraRef Rotate(Transform* t, float timePerSpin, bool isUsingUnscaleTime = false,
                         TweenerExtraRef extra = nullptr);
  /// A pendulum: z to angle, -angle, angle, -angle, 0 over time/2, time, time, time, time/2.
  TweenerExtraRef SwingObj(Transform* t, float angle = 15, float time = 2, bool isLoop = true,
                           Callback onComplete = nullptr,
                           Engine::Ease easeType = Engine::Ease::Linear,
                           TweenerExtraRef extra = nullptr);

  friend void from_json(const Engine::Json&, TweenManager&) {}  // no settings of its own
};

}  // namespace Zenk::Common
