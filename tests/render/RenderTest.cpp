// Cameras (conversions both ways), sprites by picture name (one per name, one error line for
// a bad picture), drawing order of world sprites and canvases, fill geometry, and the alpha
// masks that answer hit tests once a picture's colours are released.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"
#include "support/UiTestKit.h"

using namespace Engine;

namespace {

// The tests below build a small scene, ask RenderSystem for its draw list and compare texture
// names, corners and colours with values worked out by hand. MakeSprite gives a world sprite a
// picture through Picture, and DrawnNames turns the resulting list into names, so a wrong sorting
// shows as a wrong sequence of strings.
class RenderTest : public TestSupport::UiWorldTest {
 protected:
  // Registers a sprite under the name with a texture of that size but no pixel data. At 100 pixels
  // a unit the default 100 x 100 picture is one world unit square. The texture carries the same
  // name, which is what DrawnNames reads back.
  SpriteRef Picture(const std::string& name, int w = 100, int h = 100) {
    return Sprites::Add(
        SpriteDef{name, std::make_shared<Texture>(name, w, h), {}, {0.5f, 0.5f}, 100.0f});
  }
  SpriteRenderer* MakeSprite(const std::string& name, Vec3 at, const std::string& layer,
                             int order) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(Picture(name));
    sr->SetSortingLayerName(layer);
    sr->SetSortingOrder(order);
    return sr;
  }
  /// The texture names (or "flat") of the quads drawn, in order.
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> out;
    // A fresh list is built on each call, so a change to the scene shows without stepping a frame.
    // Commands that are not quads, such as the clear and the text, are left out of the answer.
    for (const auto& cmd : RenderSystem::Get().BuildDrawList().commands) {
      if (cmd.kind == DrawKind::Quad) out.push_back(cmd.texture ? cmd.texture->Name() : "flat");
    }
    return out;
  }
};

// Takes screen points to the world and back for an unturned, a rolled and a tilted camera, then
// pins the scale with absolute values, since a round trip alone would also pass if both directions
// shared the same error.
TEST_F(RenderTest, CameraConversionsRoundTripTurnedAndZoomed) {
  struct Case {
    Vec3 position, euler;
    float size;
  } cases[] = {{{0, 0, -10}, {0, 0, 0}, 5.4f},
               {{3, -2, -10}, {0, 0, 30}, 2.0f},
               {{1, 1, -5}, {20, 10, 0}, 8.0f}};
  for (const auto& c : cases) {
    camera->transform()->SetPosition(c.position);
    camera->transform()->SetEulerAngles(c.euler);
    camera->SetOrthographicSize(c.size);
    // The z of a screen point is its depth in front of the camera and must survive the trip as
    // well: the points include two opposite corners of the window, a fraction of a pixel and a
    // depth of zero.
    for (Vec3 screen : {Vec3(0, 0, 10), Vec3(1920, 1080, 3), Vec3(123.5f, 987.25f, 0)}) {
      const Vec3 world = camera->ScreenToWorldPoint(screen);
      const Vec3 back = camera->WorldToScreenPoint(world);
      EXPECT_NEAR(glm::length(back - screen), 0, 2e-3f);
    }
  }
  // Unturned: the screen centre is the camera's position, 100 px per unit at size 5.4.
  camera->transform()->SetPosition({2, 1, -10});
  camera->transform()->SetEulerAngles({0, 0, 0});
  camera->SetOrthographicSize(5.4f);
  // The size is half the visible height, so 1080 px / (2 x 5.4) gives 100 px a unit. Depth 10 from
  // a camera at z = -10 lands on z = 0.
  EXPECT_NEAR(glm::length(camera->ScreenToWorldPoint({960, 540, 10}) - Vec3(2, 1, 0)), 0, 1e-4f);
  // The point is 1 right of, 1 below and 10 in front of the camera at (2, 1, -10), hence 960 +
  // 100, 540 - 100 and depth 10.
  EXPECT_NEAR(glm::length(camera->WorldToScreenPoint({3, 0, 0}) - Vec3(1060, 440, 10)), 0, 1e-3f);
  camera->SetOrthographicSize(-1);  // refused, logged
  EXPECT_EQ(camera->OrthographicSize(), 5.4f);
  // The count covers the whole test, so the conversions above must not have logged an error
  // either.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(RenderTest, PicturesByNameOneSpriteEachAndOneErrorForABadOne) {
  TestSupport::TempDir dir;
  std::filesystem::create_directories(dir / "pictures");
  // The content is no real image. The files only have to exist, because the first lookups run
  // without a decoder and the later ones use a fake.
  dir.Write("pictures/Good.png", "x");
  dir.Write("pictures/Broken.png", "x");
  Resources::AddSearchPath(dir.Path());
  Resources::AddJson("pictures", R"({"pictures": [
      {"name": "Good", "file": "pictures/Good.png", "width": 2, "height": 1},
      {"name": "Broken", "file": "pictures/Broken.png", "width": 2, "height": 2},
      {"name": "Gone", "file": "pictures/Gone.png", "width": 2, "height": 2},
      {"name": "Huge", "file": "pictures/Huge.png", "width": 8000, "height": 4000}]})");
  // Without a decoder: the manifest's size, no pixels, no error.
  EXPECT_EQ(Sprites::Get("Good")->rect().Size(), Vec2(2, 1));
  EXPECT_EQ(Sprites::Get("Good"), Sprites::Get("Good"));

  auto decoder = std::make_shared<TestSupport::FakeImageDecoder>();
  decoder->Add("Broken.png", {0, 0, {}});  // decodes to nothing
  // The names that fail below are first asked for after this point, so they meet the decoder; only
  // Good was looked up without one.
  Sprites::SetDecoder(decoder);
  // A picture that cannot be had is a plain placeholder of the manifest's size (a default
  // size when the manifest does not know it), so its object keeps its size and its taps.
  const struct {
    const char* name;
    Vec2 size;
  } failures[] = {
      {"Broken", {2, 2}}, {"Gone", {2, 2}}, {"Unlisted", {200, 200}}, {"Huge", {8000, 4000}}};
  // The cases differ in where they fail: Broken has a file that decodes to nothing, the files of
  // Gone and Huge were not written, and Unlisted has no manifest entry, which is why it gets the
  // default 200 x 200.
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    // Cleared for each name, so the count of one further down covers both lookups of this name and
    // nothing left over from the one before.
    log.Clear();
    SpriteRef s = Sprites::Get(f.name);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->Empty());
    EXPECT_NEAR(s->WorldSize().x * 100.0f, f.size.x, 0.01);  // picture pixels, 100 a unit
    EXPECT_NEAR(s->WorldSize().y * 100.0f, f.size.y, 0.01);
    ASSERT_TRUE(s->texture() && s->texture()->HasPixels());
    EXPECT_LE(s->texture()->Width(), 64);  // a small texture, whatever the size it stands for
    EXPECT_EQ(s->texture()->AlphaAt(0, 0), 1.0f);
    EXPECT_EQ(Sprites::Get(f.name), s);  // asked again: the same, no second line
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(f.name), std::string::npos);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("placeholder"), std::string::npos);
  }
  // An image with a failed picture draws its placeholder, takes its native size from it, and is
  // hit even where it asks for the picture's own alpha.
  Image* huge = MakeImage("HugeImage", Root(), {0, 0}, {100, 100});
  huge->SetSprite(Sprites::Get("Huge"));
  huge->SetNativeSize();
  // The native size comes from the sprite's size in units, not from its texture, which is at most
  // 64 px wide here.
  EXPECT_NEAR(huge->rectTransform()->SizeDelta().x, 8000, 0.01);
  EXPECT_NEAR(huge->rectTransform()->SizeDelta().y, 4000, 0.01);
  // At 8000 x 4000 this image would cover the whole window; switched off, it stays out of the list
  // of drawn names below.
  huge->gameObject()->SetActive(false);
  Image* broken = MakeImage("BrokenImage", Root(), {0, 0}, {100, 100});
  broken->SetSprite(Sprites::Get("Unlisted"));
  broken->SetNativeSize();
  broken->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_EQ(broken->rectTransform()->SizeDelta(), Vec2(200, 200));
  // A later sibling without a sprite: it is drawn after the placeholder as "flat", and with
  // raycastTarget off it does not compete for the hit.
  MakeImage("Panel", Root(), {0, 0}, {100, 100})->raycastTarget = false;
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Unlisted", "flat"}));
  Frames(1);
  // 90 px from the centre lies inside the native 200 x 200, which reaches 100 px out, but outside
  // the 100 x 100 the image was made with, which reaches 50. The hit therefore proves both the new
  // size and the placeholder's opaque alpha.
  EXPECT_EQ(EventSystem::Get().Raycast(Vec2(960 + 90, 540 + 90)).gameObject, broken->gameObject());
}

TEST_F(RenderTest, AManifestEntryWithoutAWholeSizeIsSkippedAndItsPictureStandsIn) {
  TestSupport::TempDir dir;
  dir.Write("a.png", "x");
  Resources::AddSearchPath(dir.Path());
  // Found by the manifest fuzzer: a width that was a string threw out of Sprites::Get.
  Resources::AddJson("pictures", R"({"pictures": [
      {"name": "Text", "file": "a.png", "width": "sfx", "height": 10},
      {"name": "Huge", "file": "a.png", "width": 1e300, "height": 10},
      {"name": "Negative", "file": "a.png", "width": -5, "height": 10},
      {"name": "Fraction", "file": "a.png", "width": 2.5, "height": 10},
      {"name": "Good", "file": "a.png", "width": 4, "height": 10}]})");
  log.Clear();
  EXPECT_EQ(Sprites::Get("Good")->rect().Size(), Vec2(4, 10));
  // Asking for Good alone brings the errors of all four bad entries, so they are reported when the
  // manifest is read, not when their own names are asked for. One bad entry does not cost the good
  // one its place.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  for (const char* name : {"Text", "Huge", "Negative", "Fraction"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, fmt::format("the entry of '{}'", name)));
    SpriteRef s = Sprites::Get(name);
    EXPECT_FALSE(s->Empty());
    // The width is 200 and not a repaired form of the entry's number: 2.5 is not rounded and -5 is
    // not turned positive.
    EXPECT_NEAR(s->WorldSize().x * 100, 200, 0.01);  // not in the manifest: the default size
  }
}

TEST_F(RenderTest, DrawingOrderLayersOrdersDistanceAndCanvasTreeOrder) {
  // The names run from back to front. The layer is compared before the order within it, which is
  // why back9 comes out first despite its order of 9 and front0 last despite its 0.
  SortingLayer::SetLayers({"Background", "Default", "Front"});
  MakeSprite("front0", {0, 0, 0}, "Front", 0);
  MakeSprite("def5", {0, 0, 0}, "Default", 5);
  MakeSprite("defNear", {0, 0, -1}, "Default", 0);
  MakeSprite("defFar", {0, 0, 4}, "Default", 0);
  MakeSprite("back9", {0, 0, 0}, "Background", 9);
  // The canvas sits in Default at order 0, 100 units away: behind both default-0 sprites.
  MakeImage("First", Root(), {0, 0}, {10, 10})->SetSprite(Picture("First"));
  Image* second = MakeImage("Second", Root(), {0, 0}, {10, 10});
  second->SetSprite(Picture("Second"));
  MakeImage("SecondChild", second->gameObject(), {0, 0}, {5, 5})->SetSprite(Picture("SecondChild"));
  // Within Default the lower order goes first, and at equal order the farther one: canvas, defFar
  // at z = 4, defNear at z = -1, then def5. The canvas is sorted as one block, and inside it a
  // parent comes before its child and siblings follow the tree.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"back9", "First", "Second", "SecondChild",
                                                    "defFar", "defNear", "def5", "front0"}));
  // Moving the first image last puts it on top; a canvas order above 5 lifts the whole canvas.
  Root()->FindDescendant("First")->SetAsLastSibling();
  // Order 6 passes def5 but not front0, because the order only counts inside a layer.
  canvas->SetSortingOrder(6);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"back9", "defFar", "defNear", "def5", "Second",
                                                    "SecondChild", "First", "front0"}));
}

TEST_F(RenderTest, ParticlesDrawAsQuadsAtTheirPlaceInTheSortingOrder) {
  SortingLayer::SetLayers({"Default", "Front"});
  MakeSprite("behind", {0, 0, 0}, "Default", 1);
  MakeSprite("above", {0, 0, 0}, "Front", 0);
  auto* go = GameObject::Create("Sparks");
  go->transform()->SetPosition({2, 1, 0});  // 200 px right of and 100 px above the centre
  auto* ps = go->AddComponent<ParticleSystem>();
  // Without this the system could start by itself, and the check that nothing is alive before Play
  // would not hold.
  ps->main.playOnAwake = false;
  // No speed here and an emission box of zero size below keep each particle exactly at the
  // emitter, so its corners can be worked out by hand.
  ps->main.startSpeed = 0;
  ps->main.startSize = 0.5f;  // 50 px across
  ps->main.startLifetime = 1;
  ps->emission.rateOverTime = 0;
  // The rate is zero, so this burst is the one source of particles and the count is exactly 3.
  ps->emission.bursts = {{.time = 0, .count = 3}};
  ps->shape.type = ParticleShape::Box;
  ps->shape.boxSize = {0, 0};
  ps->renderer.texture = std::make_shared<Texture>("spark", 8, 8);
  ps->renderer.sortingOrder = 2;
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"behind", "above"})) << "nothing alive yet";
  ps->Play();
  Frames(1);
  ASSERT_EQ(ps->ParticleCount(), 3);
  // Order 2 puts the sparks over "behind", which has order 1 in the same layer, while "above"
  // stays on top through its layer.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"behind", "spark", "spark", "spark", "above"}));
  for (const auto& cmd : RenderSystem::Get().CurrentDrawList().commands) {
    if (!cmd.texture || cmd.texture->Name() != "spark") continue;
    // The emitter at (2, 1) is at pixel (960 + 200, 540 + 100), and half of the 50 px size is 25:
    // corner 0 is the lower left with x = 1135, corner 2 the upper right with y = 665.
    EXPECT_NEAR(cmd.corners[0].x, 1160 - 25, 0.5);
    EXPECT_NEAR(cmd.corners[2].y, 640 + 25, 0.5);
  }
  Frames(61);  // every particle has lived out its second
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"behind", "above"}));
}

TEST_F(RenderTest, QuadsCarryTheFullTransformGroupAlphaAndText) {
  Image* img = MakeImage("Img", Root(), {100, 0}, {200, 100});
  img->SetColor(Color(1, 0, 0, 0.8f));
  auto* group = Root()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  auto* text = MakeRect("Label", Root(), {0, 200}, {300, 50})->gameObject()->AddComponent<Text>();
  text->SetText("Hi <color=yellow>you</color>");
  text->fontSize = 40;
  const DrawList& list = RenderSystem::Get().BuildDrawList();
  ASSERT_EQ(list.commands.size(), 3u);  // clear, image, text
  const DrawCommand& quad = list.commands[1];
  // The image is centred 100 right of the window's centre, at (1060, 540), and is 200 x 100, so
  // its corners lie 100 px to each side and 50 px up and down.
  EXPECT_NEAR(glm::length(quad.corners[0] - Vec2(960, 490)), 0, 1e-2f);
  EXPECT_NEAR(glm::length(quad.corners[2] - Vec2(1160, 590)), 0, 1e-2f);
  // The image's own 0.8 times the group's 0.5. The yellow run below starts at full alpha and so
  // ends at 0.5.
  EXPECT_NEAR(quad.color.a, 0.4f, 1e-6f);
  // A text command holds an index into the list's texts. These references point into the list, so
  // finish the checks on them before BuildDrawList is called again.
  const TextBlock& block = list.texts[list.commands[2].text];
  ASSERT_EQ(block.runs.size(), 2u);
  EXPECT_EQ(block.runs[1].text, "you");
  EXPECT_EQ(block.runs[1].color, Color(1, 1, 0, 0.5f));
  EXPECT_NEAR(block.fontSize, 40, 1e-3f);
  // Turned 90 degrees about x the board is edge-on: its quad has no height.
  img->transform()->SetLocalEulerAngles({90, 0, 0});
  const DrawCommand& edge = RenderSystem::Get().BuildDrawList().commands[1];
  EXPECT_NEAR(edge.corners[0].y, edge.corners[2].y, 1e-3f);
}

TEST_F(RenderTest, FillGeometryCoversTheFilledShareOfTheQuad) {
  auto area = [](const std::vector<DrawVertex>& v, const std::vector<std::uint32_t>& idx) {
    float sum = 0;
    // Each three indices form a triangle, and half the absolute cross product of two of its sides
    // is its area. Taking the absolute value makes the winding irrelevant, but overlapping
    // triangles would count twice and show as too much area.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
      sum += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return sum;
  };
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
  } cases[] = {{FillMethod::Horizontal, FillOrigin::Left, 0.3f},
               {FillMethod::Vertical, FillOrigin::Top, 0.7f},
               {FillMethod::Radial360, FillOrigin::Bottom, 0.125f},
               {FillMethod::Radial360, FillOrigin::Right, 0.5f},
               {FillMethod::Radial360, FillOrigin::Top, 0.875f},
               {FillMethod::Radial360, FillOrigin::Left, 1.0f}};
  // Radial fills sweep an angle: in eighths (centre to corner) the area is the same share.
  for (const auto& c : cases) {
    DrawCommand q;
    q.corners = {Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100)};
    q.fill = c.method;
    q.fillOrigin = c.origin;
    q.fillAmount = c.amount;
    std::vector<DrawVertex> v;
    std::vector<std::uint32_t> idx;
    FillGeometry(q, v, idx);
    // The square holds 10000 square px. An eighth from the bottom is the triangle (50, 50), (50,
    // 0), (0, 0), which has 0.5 x 50 x 50 = 1250, the same as 10000 x 0.125.
    EXPECT_NEAR(area(v, idx), 10000 * c.amount, 1.0f) << static_cast<int>(c.method);
  }
  // Radial from the bottom, clockwise: the first eighth lies left of the bottom centre.
  DrawCommand q;
  q.corners = {Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100)};
  q.fill = FillMethod::Radial360;
  q.fillAmount = 0.125f;
  std::vector<DrawVertex> v;
  std::vector<std::uint32_t> idx;
  FillGeometry(q, v, idx);
  // The area alone would not tell left from right. The triangle touches the centre line at x = 50,
  // so the bound leaves a little room for rounding.
  for (const auto& vert : v) EXPECT_LE(vert.position.x, 50.001f);
}

TEST(TextureTest, SwapPixelsHandsBackTheBufferItHeldAndARefusedOneChangesNothing) {
  Texture texture("video", 2, 1, std::vector<std::uint8_t>(8, 1));
  const std::uint8_t* first = texture.Pixels().data();
  std::vector<std::uint8_t> next(8, 2);
  // The address is taken before the move. A moved vector keeps its buffer, so equal addresses
  // later show that the pixels were handed over and not copied.
  const std::uint8_t* second = next.data();
  std::vector<std::uint8_t> back = texture.SwapPixels(2, 1, std::move(next));
  EXPECT_EQ(back.data(), first);  // the same memory, to decode the next frame into
  EXPECT_EQ(texture.Pixels().data(), second);
  EXPECT_EQ(texture.Revision(), 1u);
  // A 4 x 4 picture needs 64 bytes and this buffer has 8, so the call throws. The checks after it
  // show that the held pixels and the revision are untouched.
  EXPECT_THROW(texture.SwapPixels(4, 4, std::move(back)), std::invalid_argument);
  EXPECT_EQ(texture.Pixels().data(), second);
  EXPECT_EQ(texture.Pixels()[0], 2);
  EXPECT_EQ(texture.Revision(), 1u);
}

TEST(DrawListTest, DrawingStartsAtTheLastOpaqueCoverOfTheWholeWindow) {
  auto picture = [](std::uint8_t alpha) {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
    auto texture = std::make_shared<Texture>("p", 4, 4);
    // The mask has to be made before the bytes are moved into the texture on the next line, since
    // the vector no longer holds them afterwards.
    AlphaMask mask = AlphaMask::Of(rgba, 4, 4);
    texture->SetPixels(4, 4, std::move(rgba), std::move(mask));
    return texture;
  };
  const TextureRef opaque = picture(255), seeThrough = picture(254);
  // Every alpha here is 255 too, but the texture was given no mask, so it does not count as opaque
  // and drawing may not start at it.
  const TextureRef unknown =
      std::make_shared<Texture>("unknown", 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
  const std::array<Vec2, 4> uvs{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
  auto rect = [](float x0, float y0, float x1, float y1) {
    return std::array<Vec2, 4>{Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
  };
  // A square turned by 45 degrees around the window's centre, large enough to hold it.
  std::array<Vec2, 4> turned{};
  for (int i = 0; i < 4; ++i) {
    const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
    turned[static_cast<size_t>(i)] = Vec2(50, 30) + 80.0f * Vec2(std::cos(a), std::sin(a));
  }
  // The corners run from right to left, which reverses the winding compared with rect, while the
  // area is still exactly the 100 x 60 window.
  const std::array<Vec2, 4> mirrored{Vec2(100, 0), Vec2(0, 0), Vec2(0, 60), Vec2(100, 60)};
  struct Case {
    const char* name;
    std::function<void(DrawList&)> cover;
    bool covers;
  } cases[] = {
      {"an opaque picture over the window",
       [&](DrawList& l) { l.AddQuad(rect(-5, -5, 105, 65), uvs, opaque, Color::White()); }, true},
      {"exactly the window, mirrored",
       [&](DrawList& l) { l.AddQuad(mirrored, uvs, opaque, Color::White()); }, true},
      {"turned, holding the window",
       [&](DrawList& l) { l.AddQuad(turned, uvs, opaque, Color::White()); }, true},
      {"a flat colour",
       [&](DrawList& l) {
         l.AddQuad(rect(0, 0, 100, 60), uvs, nullptr, Color(0.2f, 0.4f, 0.6f, 1));
       },
       true},
      {"a clear", [&](DrawList& l) { l.AddClear(Color::Black()); }, true},
      {"a pixel short",
       [&](DrawList& l) { l.AddQuad(rect(0, 0, 100, 59), uvs, opaque, Color::White()); }, false},
      {"faded",
       [&](DrawList& l) { l.AddQuad(rect(0, 0, 100, 60), uvs, opaque, Color(1, 1, 1, 0.99f)); },
       false},
      {"a picture with one see-through level",
       [&](DrawList& l) { l.AddQuad(rect(0, 0, 100, 60), uvs, seeThrough, Color::White()); },
       false},
      {"a picture not known to be opaque",
       [&](DrawList& l) { l.AddQuad(rect(0, 0, 100, 60), uvs, unknown, Color::White()); }, false},
      {"partly filled",
       [&](DrawList& l) {
         l.AddFilledQuad(rect(0, 0, 100, 60), uvs, opaque, Color::White(), FillMethod::Horizontal,
                         0.999f, FillOrigin::Left, true);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.Reset(100, 60);
    list.AddClear(Color::White());
    list.AddQuad(rect(10, 10, 20, 20), uvs, opaque, Color::White());
    c.cover(list);
    list.AddQuad(rect(10, 10, 20, 20), uvs, seeThrough, Color::White());  // over the cover
    // Command 0 is the clear, 1 a small quad, 2 the cover under test and 3 a quad over it. A full
    // cover makes the first two needless, so drawing starts at 2; otherwise it has to start at 0.
    EXPECT_EQ(list.FirstShown(), c.covers ? 2u : 0u);
  }
  DrawList none;
  none.Reset(100, 60);
  EXPECT_EQ(none.FirstShown(), 0u);
}

TEST(AlphaMaskTest, AReleasedPictureAnswersEveryAlphaAsItsPixelsDid) {
  struct Case {
    const char* name;
    int w, h;
    std::function<std::uint8_t(int, int)> alpha;
    bool smaller;  // its mask must take less than a byte a pixel
  } cases[] = {
      {"soft disc", 97, 53,
       [](int x, int y) {
         const int d = (x - 48) * (x - 48) + (y - 26) * (y - 26);
         // The edge falls from 240 at d = 500 to 6 at d = 539, which fits a byte and gives the
         // mask many levels between clear and solid.
         return static_cast<std::uint8_t>(d < 500 ? 255 : d < 540 ? (540 - d) * 6 : 0);
       },
       true},
      {"noise", 19, 7,
       [](int x, int y) { return static_cast<std::uint8_t>((x * 73 + y * 151) * 37); }, false},
      {"opaque", 8, 5, [](int, int) { return std::uint8_t{255}; }, true},
      {"clear", 64, 32, [](int, int) { return std::uint8_t{0}; }, true},
      {"small and clear", 3, 2, [](int, int) { return std::uint8_t{0}; }, false},
      {"one pixel", 1, 1, [](int, int) { return std::uint8_t{77}; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(c.w * c.h * 4), 200);
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x)
        rgba[static_cast<size_t>((y * c.w + x) * 4 + 3)] = c.alpha(x, y);
    }
    Texture t("t", c.w, c.h, std::move(rgba));
    // Releasing is opt-in: the text texture at the end skips this call and keeps its pixels.
    t.SetReleasable(true);
    std::vector<float> before;
    // The loops go one pixel past each side, so points outside the picture must also get the same
    // answer before and after the release.
    for (int y = -1; y <= c.h; ++y) {
      for (int x = -1; x <= c.w; ++x) before.push_back(t.AlphaAt(x, y));
    }
    const std::uint64_t revision = t.Revision();
    t.ReleasePixels();
    ASSERT_FALSE(t.HasPixels());
    EXPECT_TRUE(t.PixelsReleased());
    EXPECT_EQ(t.Revision(), revision);  // the GPU copy made before stays valid
    std::vector<float> after;
    for (int y = -1; y <= c.h; ++y) {
      for (int x = -1; x <= c.w; ++x) after.push_back(t.AlphaAt(x, y));
    }
    // Compared exactly, without a tolerance: the mask has to keep each alpha level as it was, not
    // round it.
    EXPECT_EQ(after, before);
    if (c.smaller) {
      EXPECT_LT(t.Bytes(), static_cast<size_t>(c.w * c.h));
    }
    t.Unload();  // gone: the revision moves on, nothing is held
    EXPECT_GT(t.Revision(), revision);
    EXPECT_EQ(t.Bytes(), 0u);
  }
  // A texture that cannot be had again keeps its colours.
  Texture text("text", 2, 2, std::vector<std::uint8_t>(16, 9));
  text.ReleasePixels();
  EXPECT_TRUE(text.HasPixels());
}

}  // namespace
