// Shell tests: a 1920x1080 headless world with the game's content registered (templates, data
// assets, baked pictures and clips), the recording audio backend and the headless video, and a
// log of the loading events with the frame each came in.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessVideo.h"
#include "engine/core/Application.h"
#include "engine/core/Network.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "engine/sdk/analytics/Analytics.h"
#include "game/shell/LoadSceneManager.h"
#include "support/UiTestKit.h"

namespace TestSupport {

class ShellWorldTest : public UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    Content::RegisterAll();
    audio = Engine::HeadlessAudio::Install();
    video = Engine::HeadlessVideo::Install();
  }

  /// The network is reachable and the simulated ad network answers quickly: ready after 0.1 s,
  /// each ad loaded 0.3 s after it is asked for.
  static void UseQuickAdNetwork() {
    Engine::Network::SetReachabilityOverride(
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Ads::Simulation().settings.initializeDelay = 0.1;
    Engine::Ads::Simulation().settings.loadDelay = 0.3;
  }

  /// A scene with only a main camera, registered under `name`.
  static void RegisterPlainScene(const std::string& name) {
    Engine::SceneManager::Register({.name = name,
                                    .build =
                                        [](Engine::Scene&) {
                                          auto* go = Engine::GameObject::Create("Main Camera");
                                          go->transform()->SetPosition({0, 0, -10});
                                          go->AddComponent<Engine::Camera>()->SetOrthographicSize(
                                              5.4f);
                                        },
                                    .preload = {}});
  }
  /// Loads a scene directly (as start-up does) and runs one frame.
  void Open(const std::string& name) {
    Engine::SceneManager::LoadSceneAsync(name);
    Frames(1);
  }
  std::string Active() const { return Engine::SceneManager::ActiveScene().Name(); }

  /// The first object of the active scene named `name`, else of the persistent scene (the
  /// no-internet dialog, the parents' corner); null: none.
  Engine::GameObject* Find(const std::string& name) {
    for (Engine::Scene* scene :
         {&Engine::SceneManager::ActiveScene(), &world().PersistentScene()}) {
      for (Engine::GameObject* root : scene->Roots()) {
        if (Engine::GameObject* go = root->FindDescendant(name)) return go;
      }
    }
    return nullptr;
  }
  /// The screen pixel of a world point through the main camera (at 1920x1080: 100 px a unit,
  /// centred).
  static Engine::Vec2 ScreenOf(Engine::Vec3 world) {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
      return Engine::Vec2(camera->WorldToScreenPoint(world));
    }
    return {world.x * 100 + 960, world.y * 100 + 540};
  }
  /// The screen pixel of an art point (top-left origin, y down, on the 1920x1080 reference),
  /// with the reference fitted whole and centred in the window as every canvas shows it.
  static Engine::Vec2 Art(float x, float y) {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    const float scale = std::min(w / 1920, h / 1080);
    return {w / 2 + (x - 960) * scale, h / 2 - (y - 540) * scale};
  }
  /// Steps frames until `done` (at most `limit`); the frames it took, or -1.
  int StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Frames(1);
    }
    return done() ? limit : -1;
  }
  /// The names of the analytics events sent so far, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& e : Engine::Analytics::Service().Sent()) names.push_back(e.name);
    return names;
  }
  int SentCount(const std::string& name) const {
    const auto names = Sent();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  /// Log lines of `level` that contain `text`.
  size_t LogCount(Engine::LogLevel level, std::string_view text) const {
    size_t n = 0;
    for (const std::string& line : log.Texts(level)) n += line.find(text) != std::string::npos;
    return n;
  }

  /// Records the four loading events as "Name" or "Name:scene", with their frames.
  void WatchLoadEvents() {
    using Zenk::Common::LoadSceneManager;
    LoadSceneManager::BeforeExitScene().Add([this] { Note("BeforeExitScene"); });
    LoadSceneManager::OnLoadingScene().Add([this] { Note("OnLoadingScene"); });
    LoadSceneManager::OnLoadSceneDone().Add(
        [this](const std::string& s) { Note("OnLoadSceneDone:" + s); });
    LoadSceneManager::OnSceneReady().Add(
        [this](const std::string& s) { Note("OnSceneReady:" + s); });
  }
  void Note(std::string what) {
    events.push_back(what);
    eventFrames.push_back(Engine::Time::FrameCount());
  }
  /// The frame of the first event named `what` (-1: none).
  int64_t FrameOf(const std::string& what) const {
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i] == what) return eventFrames[i];
    }
    return -1;
  }

  std::shared_ptr<Engine::HeadlessAudio> audio;
  std::shared_ptr<Engine::HeadlessVideo> video;
  std::vector<std::string> events;
  std::vector<int64_t> eventFrames;
};

}  // namespace TestSupport
