// Windows of every shape: the Expand canvas scaler with a camera that keeps the reference view
// (the whole 1920x1080 reference in view, centred, world units per canvas unit unchanged),
// screen fitters that hold edge furniture in the window's corner through resizes and safe
// areas, and pictures whose edges go on to the screen's edges (drawn and hit).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScreenFitter.h"
#include "support/UiTestKit.h"

using namespace Engine;

namespace {

class WindowShapeTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    camera->referenceAspect = 16.0f / 9.0f;
    canvas->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  }
  /// Screen bounds of a UI object (pixels, bottom-left origin).
  static Rect OnScreen(GameObject* go) {
    const Mat4 toScreen = RootCanvasOf(go)->WorldToScreen();
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec3& c : RectTransform::Of(go)->WorldCorners()) {
      const Vec2 p(toScreen * Vec4(c, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

struct Shape {
  int width, height;
};

TEST_F(WindowShapeTest, ExpandShowsTheWholeReferenceCentredAndTheCameraKeepsItsUnits) {
  RectTransform* frame = MakeRect("Frame", Root(), {0, 0}, {1920, 1080});
  for (const Shape s : {Shape{1920, 1080}, Shape{1024, 768}, Shape{1280, 800}, Shape{2560, 1080},
                        Shape{3440, 1440}, Shape{720, 1280}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    Screen::SetSize(s.width, s.height);
    canvas->UpdateLayout();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float scale = std::min(w / 1920, h / 1080);
    EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-5f);
    // The canvas rect is the window: the reference on the shorter side, more on the longer one.
    const Rect canvasRect = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(canvasRect.width, w / scale, 0.05f);
    EXPECT_NEAR(canvasRect.height, h / scale, 0.05f);
    EXPECT_GE(std::min(canvasRect.width - 1920, canvasRect.height - 1080), -0.05f);
    // The reference frame is whole, centred, and touches two opposite edges of the window.
    const Rect r = OnScreen(frame->gameObject());
    EXPECT_NEAR(r.width, 1920 * scale, 0.05f);
    EXPECT_NEAR(r.Center().x, w / 2, 0.05f);
    EXPECT_NEAR(r.Center().y, h / 2, 0.05f);
    EXPECT_GE(r.x, -0.05f);
    EXPECT_GE(r.y, -0.05f);
    EXPECT_LE(r.XMax(), w + 0.05f);
    EXPECT_LE(r.YMax(), h + 0.05f);
    EXPECT_TRUE(std::fabs(r.x) < 0.05f || std::fabs(r.y) < 0.05f);
    // World positions of laid-out things do not move with the window: 100 canvas units a unit.
    EXPECT_NEAR(camera->PixelsPerUnit(), 100 * scale, 1e-3f);
    EXPECT_NEAR(canvas->transform()->LossyScale().x, 0.01f, 1e-6f);
  }
  // The other match modes are still there: matching the height cuts a 4:3 window's sides.
  canvas->GetComponent<CanvasScaler>()->screenMatchMode =
      CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  Screen::SetSize(1024, 768);
  EXPECT_NEAR(canvas->ScaleFactor(), 768.0f / 1080, 1e-5f);
}

TEST_F(WindowShapeTest, AFittedCornerButtonFollowsTheWindowAndItsSafeAreaInTheSameFrame) {
  // Under a moved and scaled reference frame, as a screen's content is.
  RectTransform* frame = MakeRect("Frame", Root(), {40, -30}, {1920, 1080});
  frame->transform()->SetLocalScale(Vec3(1.25f));
  auto* edges = GameObject::Create("SafeArea", frame->gameObject());
  edges->AddComponent<RectTransform>();
  edges->AddComponent<ScreenFitter>();
  // 150 canvas units in from the top-left corner, 200 across.
  auto* back = MakeImage("Back", edges, {0, 0}, {200, 200});
  auto* rt = back->rectTransform();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetAnchoredPosition(Vec2(150, -150) / 1.25f);
  rt->SetSizeDelta(Vec2(200) / 1.25f);
  int clicks = 0;
  back->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  Frames(1);

  struct Case {
    Shape window;
    Rect safe;  // empty: the whole window
  } cases[] = {{{1920, 1080}, {}},
               {{1024, 768}, {}},
               {{720, 1280}, {}},
               {{2560, 1080}, {}},
               {{2560, 1080}, {120, 0, 2320, 1040}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
    const float w = static_cast<float>(c.window.width), h = static_cast<float>(c.window.height);
    const float scale = std::min(w / 1920, h / 1080);
    Screen::SetSize(c.window.width, c.window.height);
    const Rect safe = c.safe.Empty() ? Rect{0, 0, w, h} : c.safe;
    Screen::SetSafeArea(safe);
    // The tap goes down in the very frame the window changed: it must meet the new layout.
    const Vec2 expected(safe.x + 150 * scale, safe.YMax() - 150 * scale);
    const int before = clicks;
    Tap(expected);
    EXPECT_EQ(clicks, before + 1);
    const Rect r = OnScreen(back->gameObject());
    EXPECT_NEAR(r.x, safe.x + 50 * scale, 0.05f);
    EXPECT_NEAR(r.YMax(), safe.YMax() - 50 * scale, 0.05f);
    EXPECT_NEAR(r.width, 200 * scale, 0.05f);
  }
}

TEST_F(WindowShapeTest, ExtendedEdgesGoOnToTheScreensEdgesAndTakeTapsThere) {
  auto texture = std::make_shared<Texture>("Scenery", 4, 2);
  SpriteRef sprite = Sprites::Add(SpriteDef{"Scenery", texture, {}, {0.5f, 0.5f}, 100.0f});
  Image* scenery = MakeImage("Scenery", Root(), {100, 50}, {400, 200});
  scenery->SetSprite(sprite);
  scenery->extendEdges = true;
  Screen::SetSize(1024, 768);
  const DrawList& list = RenderSystem::Get().BuildDrawList();
  std::vector<const DrawCommand*> quads;
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.kind == DrawKind::Quad) quads.push_back(&cmd);
  }
  ASSERT_EQ(quads.size(), 9u);  // the picture and its eight edge pieces
  Vec2 lo(1e9f), hi(-1e9f);
  for (const DrawCommand* q : quads) {
    for (const Vec2& p : q->corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  EXPECT_LE(lo.x, 0);
  EXPECT_LE(lo.y, 0);
  EXPECT_GE(hi.x, 1024);
  EXPECT_GE(hi.y, 768);
  // The bottom-left piece shows the bottom-left texel alone, from the picture's corner (where
  // it meets the picture: no seam) to the texel's other side far out.
  const DrawCommand& corner = *quads[0];
  EXPECT_EQ(corner.uvs[2], Vec2(0, 1));
  EXPECT_EQ(corner.uvs[0], Vec2(0.25f, 0.5f));
  // The middle piece is the picture itself, where it always was.
  EXPECT_EQ(quads[4]->uvs, sprite->Uvs());

  // Taps far from the rect reach it, as scenery that covers the screen should (a blocker).
  EXPECT_EQ(HitAt({3, 3}), "Scenery");
  EXPECT_EQ(HitAt({1020, 765}), "Scenery");
  scenery->extendEdges = false;
  EXPECT_EQ(HitAt({3, 3}), "");

  // A flat colour and a raw image go on too.
  scenery->SetSprite(nullptr);
  scenery->extendEdges = true;
  auto* raw = MakeRect("Video", Root(), {0, 0}, {160, 90})->gameObject()->AddComponent<RawImage>();
  raw->SetTexture(texture);
  raw->extendEdges = true;
  raw->raycastTarget = false;
  size_t drawn = 0;
  for (const DrawCommand& cmd : RenderSystem::Get().BuildDrawList().commands) {
    if (cmd.kind != DrawKind::Quad) continue;
    ++drawn;
    if (!cmd.texture) {
      EXPECT_LE(cmd.corners[0].x, 0);
      EXPECT_GE(cmd.corners[2].y, 768);
    }
  }
  EXPECT_EQ(drawn, 1u + 9u);
}

}  // namespace
