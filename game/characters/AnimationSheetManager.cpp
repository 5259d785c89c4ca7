/*
 * Plays lists of sprites as timed animations on an Image or a SpriteRenderer. PlayAnimationTime
 * turns a total time into a frame rate, PlayAnimationFPS turns the rate into seconds per frame and
 * starts a routine on the host, and DoPlayAnimationFPS wraps the picture for Run, the one loop
 * that shows the frames. The host runs the routine, so the returned handle must be stopped on that
 * same host. TestAnimationSheet plays one sheet on up to two pictures and stops both on a key
 * press.
 */
#include "game/characters/AnimationSheetManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Sprites.h"

namespace Zenk::Animation {

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Wait;

// Builds a new list from the reverse iterators, so frames a, b, c come back as c, b, a and the
// sheet keeps its own order.
std::vector<Engine::SpriteRef> SpriteSheetSO::ReverseList() const {
  return {listSprites.rbegin(), listSprites.rend()};
}

// The old frames are cleared first, so reading into a used sheet replaces them. The key is
// required: at() does not accept a missing one, while an empty list is fine.
void from_json(const Engine::Json& json, SpriteSheetSO& sheet) {
  sheet.listSprites.clear();
  for (const auto& name : json.at("listSprites")) {
    sheet.listSprites.push_back(Engine::Sprites::Get(name.get<std::string>()));
  }
}

// The action runs before the first wait, then once after each wait. The loop has no end of its
// own, so whoever starts it must stop it.
Routine AnimationSheetManager::RepeatCall(float timeRate, std::function<void()> action,
                                          bool isUsingUnscaleTime) {
  while (true) {
    action();
    co_yield isUsingUnscaleTime ? Wait::SecondsRealtime(timeRate) : Wait::Seconds(timeRate);
  }
}

// The step of algorithm 2: complete or wrap, show frame `count`, report count + 1.
Routine AnimationSheetManager::Run(std::function<bool()> alive,
                                   std::function<void(const Engine::SpriteRef&)> show,
                                   Frames frames, float deltaTime, bool isLoop, OnRun onRun,
                                   OnComplete onComplete, bool isUsingUnscaleTime, int count) {
  if (frames.empty()) {
    Engine::Log::Error("Sprite-sheet animation without frames: nothing to play");
    co_return;
  }
  const int n = static_cast<int>(frames.size());
  while (true) {
    // The end is noticed one wait after the last frame, so that frame gets its full time. Three
    // frames at 0.1 s from count 0 show at about 0, 0.1 and 0.2 s, and onComplete runs at about
    // 0.3 s. A looping play goes back to frame 0 here and never completes.
    if (count >= n) {
      if (!isLoop) {
        if (onComplete) onComplete();
        co_return;
      }
      count = 0;
    }
    // Checked again after every wait, since the picture may have been destroyed meanwhile. The
    // routine then ends without onComplete.
    if (!alive()) co_return;  // the picture's object is gone
    show(frames[static_cast<size_t>(count)]);
    ++count;
    // The count is already raised, so onRun hears 1 for the first frame and the list's size for
    // the last.
    if (onRun) onRun(count);
    co_yield isUsingUnscaleTime ? Wait::SecondsRealtime(deltaTime) : Wait::Seconds(deltaTime);
  }
}

// Takes seconds per frame, not a rate. The picture is held as a Ref that both lambdas copy, so Run
// can ask whether it still exists instead of using a dangling pointer. A null image ends the
// routine at its first step.
Routine AnimationSheetManager::DoPlayAnimationFPS(Engine::Image* image, Frames listSprite,
                                                  float deltaTime, bool isLoop, OnRun onRun,
                                                  OnComplete onComplete, bool isUsingUnscaleTime,
                                                  int count) {
  Engine::Ref<Engine::Image> ref(image);
  return Run([ref] { return static_cast<bool>(ref); },
             [ref](const Engine::SpriteRef& s) { ref->SetSprite(s); }, std::move(listSprite),
             deltaTime, isLoop, std::move(onRun), std::move(onComplete), isUsingUnscaleTime, count);
}

// The same wrapping for a SpriteRenderer; the timing and the callbacks are Run's, so both kinds of
// picture behave alike.
Routine AnimationSheetManager::DoPlayAnimationFPS(Engine::SpriteRenderer* spriteRenderer,
                                                  Frames listSprite, float deltaTime, bool isLoop,
                                                  OnRun onRun, OnComplete onComplete,
                                                  bool isUsingUnscaleTime, int count) {
  Engine::Ref<Engine::SpriteRenderer> ref(spriteRenderer);
  return Run([ref] { return static_cast<bool>(ref); },
             [ref](const Engine::SpriteRef& s) { ref->SetSprite(s); }, std::move(listSprite),
             deltaTime, isLoop, std::move(onRun), std::move(onComplete), isUsingUnscaleTime, count);
}

RoutineHandle AnimationSheetManager::PlayAnimationFPS(Engine::Image* image,
                                                      const Frames& listSpriteInput, float fps,
                                                      bool isLoop, Engine::Behaviour* host,
                                                      OnRun onRun, OnComplete onComplete,
                                                      bool isUsingUnscaleTime) {
  // Written as !(fps > 0) so that NaN is turned away along with zero and negative rates. The
  // caller gets an empty handle, and neither callback runs.
  if (!host || !(fps > 0)) return {};
  // A rate of 25 gives 0.04 s per frame. The list is passed on by value, so the routine does not
  // depend on the caller's list staying alive.
  return host->StartCoroutine(DoPlayAnimationFPS(image, listSpriteInput, 1.0f / fps, isLoop,
                                                 std::move(onRun), std::move(onComplete),
                                                 isUsingUnscaleTime, 0));
}

RoutineHandle AnimationSheetManager::PlayAnimationFPS(Engine::SpriteRenderer* spriteRenderer,
                                                      const Frames& listSpriteInput, float fps,
                                                      bool isLoop, Engine::Behaviour* host,
                                                      OnRun onRun, OnComplete onComplete,
                                                      bool isUsingUnscaleTime) {
  // The same guard as for an Image: no host or no positive rate gives an empty handle.
  if (!host || !(fps > 0)) return {};
  return host->StartCoroutine(DoPlayAnimationFPS(spriteRenderer, listSpriteInput, 1.0f / fps,
                                                 isLoop, std::move(onRun), std::move(onComplete),
                                                 isUsingUnscaleTime, 0));
}

RoutineHandle AnimationSheetManager::PlayAnimationTime(Engine::Image* image,
                                                       const Frames& listSpriteInput, float time,
                                                       bool isLoop, Engine::Behaviour* host,
                                                       OnRun onRun, OnComplete onComplete,
                                                       bool isUsingUnscaleTime) {
  if (!(time > 0)) return {};
  // The time covers one pass through the list: 10 frames in 2 s make 5 frames per second, or 0.2 s
  // each. An empty list makes a rate of 0, which PlayAnimationFPS turns away with an empty handle.
  return PlayAnimationFPS(image, listSpriteInput, static_cast<float>(listSpriteInput.size()) / time,
                          isLoop, host, std::move(onRun), std::move(onComplete),
                          isUsingUnscaleTime);
}

RoutineHandle AnimationSheetManager::PlayAnimationTime(Engine::SpriteRenderer* spriteRenderer,
                                                       const Frames& listSpriteInput, float time,
                                                       bool isLoop, Engine::Behaviour* host,
                                                       OnRun onRun, OnComplete onComplete,
                                                       bool isUsingUnscaleTime) {
  // Guards the division below; a NaN time fails the test too.
  if (!(time > 0)) return {};
  return PlayAnimationFPS(spriteRenderer, listSpriteInput,
                          static_cast<float>(listSpriteInput.size()) / time, isLoop, host,
                          std::move(onRun), std::move(onComplete), isUsingUnscaleTime);
}

// An empty handle is accepted, so the result of a refused play can be passed in unchecked. The
// picture keeps the frame it was showing, as nothing here sets the earlier sprite back.
void AnimationSheetManager::StopAnimation(Engine::Behaviour* host, RoutineHandle corou) {
  if (host && corou) host->StopCoroutine(corou);
}

// Each picture that is set gets its own routine, and both log through the same lambda, so with two
// pictures every frame number appears twice.
void TestAnimationSheet::Start() {
  auto onRun = [](int frame) { Engine::Log::Info(fmt::format("frame: {}", frame)); };
  auto onDone = [] { Engine::Log::Info("On done"); };
  if (image) {
    imageRoutine_ = AnimationSheetManager::PlayAnimationFPS(image.Get(), sheet.ListSprites(), 25,
                                                            true, this, onRun, onDone);
  }
  if (spriteRenderer) {
    spriteRoutine_ = AnimationSheetManager::PlayAnimationFPS(
        spriteRenderer.Get(), sheet.ListSprites(), 25, true, this, onRun, onDone);
  }
}

void TestAnimationSheet::Update() {
  if (!Engine::Input::GetKeyDown(Engine::KeyCode::Space)) return;
  AnimationSheetManager::StopAnimation(this, imageRoutine_);
  AnimationSheetManager::StopAnimation(this, spriteRoutine_);
  // Emptied so that a later press finds nothing to stop.
  imageRoutine_ = spriteRoutine_ = {};
}

}  // namespace Zenk::Animation
