// tj_renderer_check: draws a scene of real baked pictures and texts through the headless
// capture and writes it as a PNG, to look at by eye (`cmake --build <build> --target
// renderer-check` writes docs/renderer-check.png). Usage: tj_renderer_check OUT.png
#include <cstdio>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

RectTransform* MakeRect(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

Image* Picture(const char* picture, GameObject* parent, Vec2 at) {
  auto* image = MakeRect(picture, parent, at, {0, 0})->gameObject()->AddComponent<Image>();
  image->SetSprite(Sprites::Get(picture));
  image->SetNativeSize();
  return image;
}

Text* Label(const char* text, GameObject* parent, Vec2 at, Vec2 size, int fontSize) {
  auto* label = MakeRect("Label", parent, at, size)->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->alignment = TextAnchor::MiddleCenter;
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tj_renderer_check OUT.png\n");
    return 2;
  }
  HeadlessLoop loop(
      HeadlessConfig{.seed = 1, .step = 1.0 / 60, .dataDir = "", .width = 1280, .height = 720});
  Resources::AddSearchPath(TJ_BAKED_DIR);
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>());

  auto* camGo = GameObject::Create("Main Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->SetOrthographicSize(5.4f);
  auto* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<CanvasScaler>();
  canvasGo->AddComponent<Canvas>()->SetCamera(camGo->GetComponent<Camera>());

  // The home screen: background (drawn with a bleed) at its size, the play button in the middle.
  auto* bg = MakeRect("BgHome", canvasGo, {0, 0}, {0, 0});
  auto* bgImage = bg->gameObject()->AddComponent<Image>();
  bgImage->SetSprite(Sprites::Get("BgHome"));
  bgImage->SetNativeSize();
  Picture("BtnPlay", canvasGo, {0, -40});
  Label("Tiny Jobs", canvasGo, {0, 380}, {1200, 160}, 130)->SetColor(Color::Hex(0x3A2A7A));

  // A row of the other kinds of drawing: turned, mirrored, tinted and faded, filled, emoji.
  Picture("JobFireman", canvasGo, {-720, -380})->transform()->SetLocalEulerAngles({0, 0, 20});
  Picture("JobDoctor", canvasGo, {-420, -380})->transform()->SetLocalScale({-1, 1, 1});
  Picture("JobPilot", canvasGo, {420, -380})->SetColor(Color(1, 0.6f, 0.6f, 0.6f));
  Image* filled = Picture("JobTeacher", canvasGo, {720, -380});
  filled->type = Image::Type::Filled;
  filled->fillMethod = FillMethod::Radial360;
  filled->fillOrigin = FillOrigin::Top;
  filled->SetFillAmount(0.7f);
  Picture("emoji_cat", canvasGo, {-760, 120})->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Label(
      "Hello <color=#D03030>red</color> <b>bold</b> <i>italic</i> \xF0\x9F\x90\xB1\xF0\x9F\x9A\x92",
      canvasGo, {560, 140}, {640, 200}, 56)
      ->SetColor(Color::Hex(0x202020));

  SoftwareRenderer capture;
  loop.StepFrames(1);
  const ScreenshotResult shot = capture.SaveScreenshot(argv[1]);
  if (!shot.ok) {
    std::fprintf(stderr, "tj_renderer_check: %s\n", shot.error.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", argv[1], shot.width, shot.height);
  return 0;
}
