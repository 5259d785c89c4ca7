// The common part of the programs that draw the real content through the headless capture, to
// be looked at by eye (`cmake --build <build> --target shell-screens`, select-screens...): a
// headless world (1920x1080 unless told) with pictures decoded and sound recorded, and a shot
// that writes <out>/<name>.png and counts what failed.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"

namespace TestSupport {

class ScreenTool {
 public:
  /// `out` is made when missing. The content is registered by Start(), so a tool can set up
  /// decoders or stand-ins first.
  ScreenTool(std::filesystem::path out, uint32_t seed, int width = 1920, int height = 1080)
      : out_(std::move(out)),
        loop_(Engine::HeadlessConfig{
            .seed = seed, .step = 1.0 / 60, .dataDir = "", .width = width, .height = height}) {
    std::filesystem::create_directories(out_);
    Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
    Engine::HeadlessAudio::Install();
  }

  void Start() { Content::RegisterAll(); }
  Engine::HeadlessLoop& loop() { return loop_; }

  /// Writes the current frame as <out>/<name>.png; a failure is said and counted.
  void Shot(const std::string& name) {
    const Engine::ScreenshotResult r = capture_.SaveScreenshot(out_ / (name + ".png"));
    if (!r.ok) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), r.error.c_str());
      ++failures_;
    }
  }
  /// A tap at the screen pixel `at` (bottom-left origin): down one frame, up the next.
  void Tap(Engine::Vec2 at) {
    Engine::InputFeed::PointerDown(0, at);
    loop_.StepFrames(1);
    Engine::InputFeed::PointerUp(0, at);
    loop_.StepFrames(1);
  }
  /// Steps frames until `done`, for at most `seconds`; whether it came.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) loop_.StepFrames(1);
    return done();
  }
  /// The screen pixel of a world point through the main camera.
  static Engine::Vec2 ScreenOf(Engine::Vec3 world) {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
      return Engine::Vec2(camera->WorldToScreenPoint(world));
    }
    return {world.x * 100 + 960, world.y * 100 + 540};
  }
  /// The screen pixel (bottom-left origin) of an art point (top-left origin, y down, on the
  /// 1920x1080 reference), the reference fitted whole and centred in the window.
  static Engine::Vec2 Art(Engine::Vec2 art) {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    const float scale = std::min(w / 1920, h / 1080);
    return {w / 2 + (art.x - 960) * scale, h / 2 - (art.y - 540) * scale};
  }
  /// The first object of the active scene named `name` (null: none).
  static Engine::GameObject* Find(const std::string& name) {
    for (Engine::GameObject* root : Engine::SceneManager::ActiveScene().Roots()) {
      if (Engine::GameObject* go = root->FindDescendant(name)) return go;
    }
    return nullptr;
  }
  /// Opens the job selection, taps the job button at the art point `button` (top-left origin,
  /// y down) once the choice is open, and steps to the first frame of "Gameplay". False (said
  /// and counted) when "Gameplay" does not come.
  bool OpenJob(Engine::Vec2 button) {
    Engine::SceneManager::LoadSceneAsync("SelectSkin");
    loop_.StepSeconds(2.5);
    Tap(Art(button));
    if (!StepUntil([] { return Engine::SceneManager::ActiveScene().Name() == "Gameplay"; }, 6)) {
      Fail("no gameplay scene after the job's button");
      return false;
    }
    loop_.StepFrames(1);
    return true;
  }
  /// Says what went wrong and counts it.
  void Fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    ++failures_;
  }
  int Failures() const { return failures_; }
  /// Ends the world and gives the program's exit status.
  int Finish() {
    loop_.GetWorld().Shutdown();
    return failures_ == 0 ? 0 : 1;
  }

 private:
  std::filesystem::path out_;
  Engine::HeadlessLoop loop_;
  Engine::SoftwareRenderer capture_;
  int failures_ = 0;
};

}  // namespace TestSupport
