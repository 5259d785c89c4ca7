// Sprite-sheet animation: a sequence of pictures shown one after another at a fixed rate on a UI
// image or a world sprite, as a routine hosted by a caller-given object (which ends it when
// disabled or destroyed). SpriteSheetSO is a data asset holding one sheet's frames.
//
// With N frames at F frames per second the first frame shows at once, a one-shot shows its last
// frame at (N - 1) / F and completes at N / F, a loop shows frame 0 again at N / F. `onRun` is
// told the frame number from 1. Stopping keeps the last frame shown and skips `onComplete`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace Zenk::Animation {

/// The frames of one sheet (a data asset: {"listSprites": ["PictureA", "PictureB", ...]}).
class SpriteSheetSO {
 public:
  std::vector<Engine::SpriteRef> listSprites;

  const std::vector<Engine::SpriteRef>& ListSprites() const { return listSprites; }
  void SetListSprites(std::vector<Engine::SpriteRef> frames) { listSprites = std::move(frames); }
  /// A new list of the same frames in reverse order.
  std::vector<Engine::SpriteRef> ReverseList() const;
};

void from_json(const Engine::Json& json, SpriteSheetSO& sheet);

class AnimationSheetManager {
 public:
  using OnRun = std::function<void(int)>;
  using OnComplete = std::function<void()>;
  using Frames = std::vector<Engine::SpriteRef>;

  static Engine::RoutineHandle PlayAnimationFPS(Engine::Image* image, const Frames& listSpriteInput,
                                                float fps, bool isLoop, Engine::Behaviour* host,
                                                OnRun onRun = {}, OnComplete onComplete = {},
                                                bool isUsingUnscaleTime = false);
  static Engine::RoutineHandle PlayAnimationFPS(Engine::SpriteRenderer* spriteRenderer,
                                                const Frames& listSpriteInput, float fps,
                                                bool isLoop, Engine::Behaviour* host,
                                                OnRun onRun = {}, OnComplete onComplete = {},
                                                bool isUsingUnscaleTime = false);
  /// One pass lasts `time` seconds: fps = frames / time.
  static Engine::RoutineHandle PlayAnimationTime(Engine::Image* image,
                                                 const Frames& listSpriteInput, float time,
                                                 bool isLoop, Engine::Behaviour* host,
                                                 OnRun onRun = {}, OnComplete onComplete = {},
                                                 bool isUsingUnscaleTime = false);
  static Engine::RoutineHandle PlayAnimationTime(Engine::SpriteRenderer* spriteRenderer,
                                                 const Frames& listSpriteInput, float time,
                                                 bool isLoop, Engine::Behaviour* host,
                                                 OnRun onRun = {}, OnComplete onComplete = {},
                                                 bool isUsingUnscaleTime = false);
  /// The worker of the above: a step every `deltaTime` seconds from frame `count`.
  static Engine::Routine DoPlayAnimationFPS(Engine::Image* image, Frames listSprite,
                                            float deltaTime, bool isLoop, OnRun onRun,
                                            OnComplete onComplete, bool isUsingUnscaleTime,
                                            int count = 0);
  static Engine::Routine DoPlayAnimationFPS(Engine::SpriteRenderer* spriteRenderer,
                                            Frames listSprite, float deltaTime, bool isLoop,
                                            OnRun onRun, OnComplete onComplete,
                                            bool isUsingUnscaleTime, int count = 0);
  /// Stops the routine on its host; a missing host or handle is ignored.
  static void StopAnimation(Engine::Behaviour* host, Engine::RoutineHandle corou);
  /// Calls `action` at once and then every `timeRate` seconds, forever.
  static Engine::Routine RepeatCall(float timeRate, std::function<void()> action,
                                    bool isUsingUnscaleTime = false);

 private:
  static Engine::Routine Run(std::function<bool()> alive,
                             std::function<void(const Engine::SpriteRef&)> show, Frames frames,
                             float deltaTime, bool isLoop, OnRun onRun, OnComplete onComplete,
                             bool isUsingUnscaleTime, int count);
};

/// Demo: a sheet on a UI image and on a world sprite at 25 frames per second, looping; logs
/// "frame: " and the frame number, and stops both on the space key.
class TestAnimationSheet : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
  SpriteSheetSO sheet;

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::RoutineHandle imageRoutine_, spriteRoutine_;
};

}  // namespace Zenk::Animation
