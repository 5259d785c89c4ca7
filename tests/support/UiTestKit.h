// UI tests: a fake picture decoder, a world with a camera and a 1920x1080 canvas, builders of
// UI objects, and taps and drags at screen positions through the real input feed and event
// system (never by calling handlers).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace TestSupport {

/// Decodes files by their name: a picture given with Add, anything else fails.
class FakeImageDecoder : public Engine::ImageDecoder {
 public:
  void Add(const std::string& fileName, Engine::DecodedImage image) { images[fileName] = image; }
  std::optional<Engine::DecodedImage> Decode(const std::filesystem::path& file,
                                             std::string& error) override {
    ++calls;
    auto it = images.find(file.filename().string());
    if (it == images.end()) {
      error = "not a picture";
      return std::nullopt;
    }
    return it->second;
  }
  std::map<std::string, Engine::DecodedImage> images;
  int calls = 0;
};

/// RGBA pixels of one colour, with `alpha` everywhere.
inline std::vector<std::uint8_t> Solid(int w, int h, std::uint8_t alpha = 255) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4), 255);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = alpha;
  return px;
}

/// A world of 1920x1080 pixels, a camera (size 5.4: 100 px per unit) and a canvas scaled from
/// 1920x1080, so canvas units are screen pixels. Taps go through InputFeed and whole frames.
class UiWorldTest : public WorldTest {
 protected:
  Engine::HeadlessConfig Config() override {
    Engine::HeadlessConfig c;
    c.width = 1920;
    c.height = 1080;
    return c;
  }
  void SetUp() override {
    WorldTest::SetUp();
    auto* camGo = Engine::GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    camera = camGo->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5.4f);
    canvas = MakeCanvas("Canvas", 0);
  }

  Engine::Canvas* MakeCanvas(const std::string& name, int order) {
    auto* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::RectTransform>();
    go->AddComponent<Engine::CanvasScaler>();
    auto* c = go->AddComponent<Engine::Canvas>();
    c->SetCamera(camera);
    c->SetSortingOrder(order);
    c->UpdateLayout();
    return c;
  }

  /// A UI object centred at `center` (canvas units from the parent's centre) of `size`.
  Engine::RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent,
                                  Engine::Vec2 center, Engine::Vec2 size) {
    auto* go = Engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
  }
  Engine::Image* MakeImage(const std::string& name, Engine::GameObject* parent, Engine::Vec2 center,
                           Engine::Vec2 size) {
    return MakeRect(name, parent, center, size)->gameObject()->AddComponent<Engine::Image>();
  }
  Engine::GameObject* Root() { return canvas->gameObject(); }

  /// Screen pixel of a canvas point (canvas units from its centre).
  Engine::Vec2 Screen(Engine::Vec2 canvasPoint) const {
    return canvasPoint + Engine::Vec2(960, 540);
  }

  void Press(Engine::Vec2 screen, int id = 0) {
    Engine::InputFeed::PointerDown(id, screen);
    Frames(1);
  }
  void MoveTo(Engine::Vec2 screen, int id = 0) {
    Engine::InputFeed::PointerMove(id, screen);
    Frames(1);
  }
  void Release(Engine::Vec2 screen, int id = 0) {
    Engine::InputFeed::PointerUp(id, screen);
    Frames(1);
  }
  void Tap(Engine::Vec2 screen, int id = 0) {
    Press(screen, id);
    Release(screen, id);
  }
  /// Down at `from`, `steps` moves to `to`, up at `to`: one frame each.
  void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps = 4, int id = 0) {
    Press(from, id);
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
    }
    Release(to, id);
  }
  /// The name of what a raycast at this screen point hits ("" for nothing).
  std::string HitAt(Engine::Vec2 screen) {
    auto hit = Engine::EventSystem::Get().Raycast(screen);
    return hit.IsValid() ? hit.gameObject->Name() : "";
  }

  Engine::Camera* camera = nullptr;
  Engine::Canvas* canvas = nullptr;
};

}  // namespace TestSupport
