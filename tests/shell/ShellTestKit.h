// Shell tests: a 1920x1080 headless world with the game's content registered (templates, data
// assets, baked pictures and clips), the recording audio backend and the headless video, and a
// log of the loading events with the frame each came in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessVideo.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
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
