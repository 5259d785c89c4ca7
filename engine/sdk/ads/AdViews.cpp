/*
 * Builds the ad card and the banner strip from game objects and from sprites painted pixel by
 * pixel out of signed distance functions. Both builders create an overlay canvas, hang rectangles
 * and pictures on it and return its root. Taps on the card go to Simulation(), tagged with the
 * show's id where the panel is tapped. A SimulatedAdCard on the card's root then polls real time,
 * reveals the close button and reports that to the simulation. Painted sprites are shared by name,
 * so one name must stand for one look.
 */
#include "engine/sdk/ads/AdViews.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFitter.h"

namespace Engine::Ads {

namespace {

// The palette of docs/art.md.
constexpr Color kInk = Color::Hex(0x3D2C5C);
constexpr Color kCream = Color::Hex(0xFFF6E0);
constexpr Color kSky = Color::Hex(0x8FD8FF);
constexpr Color kSun = Color::Hex(0xFFD43B);
constexpr Color kLeaf = Color::Hex(0x5CCB5F);
constexpr Color kCherry = Color::Hex(0xFF5A5F);
constexpr Color kBerry = Color::Hex(0xA66CFF);
constexpr Color kBubblegum = Color::Hex(0xFF8FB8);

// [SECTION] Pictures painted in code ---------------------------------------------------------

/// Signed distance from p to a box of half size `half` with rounded corners (negative inside).
float RoundBox(Vec2 p, Vec2 half, float radius) {
  // q is measured from the centre of the corner's circle. For half (10, 10), radius 2 and p = (12,
  // 0), q is (4, -8): the length term gives 4, the inside term 0, and the result is 4 - 2 = 2
  // pixels outside.
  const Vec2 q = glm::abs(p) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Distance from p to the segment a-b.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // Clamping t to the ends makes the stroke's caps round. The points a and b must differ, or this
  // divides zero by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

/// A shape filled with `fill`, outlined in Ink, optionally with an Ink cross in the middle (the
/// close mark) and a white shine at the top left. `shape(p)` is the signed distance in pixels
/// from the picture's centre.
SpriteRef Paint(const std::string& name, int w, int h, float outline, Color fill,
                const std::function<float(Vec2)>& shape, bool cross) {
  // A known name returns the earlier sprite and ignores size, colour and shape, so a changed look
  // needs a new name.
  if (Sprites::Has(name)) return Sprites::Get(name);
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const Vec2 centre(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
  // Each stroke of the cross reaches this far from the centre on both axes: 40 pixels for a
  // picture of 200.
  const float arm = static_cast<float>(std::min(w, h)) * 0.2f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Rows go down in the texture; the shape is drawn with y up.
      const Vec2 p(static_cast<float>(x) + 0.5f - centre.x,
                   centre.y - (static_cast<float>(y) + 0.5f));
      const float d = shape(p);
      // A ramp one pixel wide smooths the edge: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5
      // gives 0.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      // The same ramp moved inwards by the outline's width. Where coverage is 1 and inner is 0,
      // the pixel is pure outline.
      float inner = std::clamp(0.5f - (d + outline), 0.0f, 1.0f);
      Color c = fill;
      // Shine: a soft white ellipse near the top left.
      const Vec2 s =
          (p - Vec2(-centre.x * 0.45f, centre.y * 0.5f)) / Vec2(centre.x * 0.28f, centre.y * 0.12f);
      // Dividing by the half axes turned the ellipse into a unit circle, so a squared length below
      // 1 lies inside it.
      if (glm::dot(s, s) < 1.0f) c = Mix(c, Color::White(), 0.45f);
      if (cross) {
        const float dc = std::min(Segment(p, Vec2(-arm), Vec2(arm)),
                                  Segment(p, Vec2(-arm, arm), Vec2(arm, -arm)));
        // Forces Ink near either stroke. With an outline of 10, inner is 0 up to 9 pixels from the
        // stroke's line and untouched from 10 on.
        inner *= std::clamp(dc - outline * 0.9f, 0.0f, 1.0f);
      }
      // Ink is blended in last, so the shine cannot cover the outline or the cross.
      c = Mix(kInk, c, inner);
      const size_t i =
          (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      px[i + 0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
      px[i + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
      px[i + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
      // Only alpha carries the outer edge; pixels outside the shape keep the Ink colour at alpha
      // 0.
      px[i + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  auto texture = std::make_shared<Texture>(name, w, h, std::move(px));
  return Sprites::Add(SpriteDef{name, texture, {}, {0.5f, 0.5f}, 100.0f});
}

SpriteRef Panel(const std::string& name, int w, int h, float radius, float outline, Color fill) {
  // The edge stays one pixel inside the texture so that its smoothing is not cut off. At width 360
  // the edge is 179 from the centre and the last pixel's centre 179.5, where coverage reaches 0.
  const Vec2 half(static_cast<float>(w) * 0.5f - 1.0f, static_cast<float>(h) * 0.5f - 1.0f);
  return Paint(
      name, w, h, outline, fill, [half, radius](Vec2 p) { return RoundBox(p, half, radius); },
      false);
}

SpriteRef Disc(const std::string& name, int size, float outline, Color fill, bool cross) {
  const float r = static_cast<float>(size) * 0.5f - 1.0f;
  return Paint(
      name, size, size, outline, fill, [r](Vec2 p) { return glm::length(p) - r; }, cross);
}

// [SECTION] Building ---------------------------------------------------------------------------

RectTransform* Rect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 pivot, Vec2 position, Vec2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  // With equal anchors this is the size itself; with stretched anchors it is added to the anchored
  // span, so zero fills the parent.
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Image* Picture(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
               SpriteRef sprite) {
  auto* rt = Rect(parent, name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), position, size);
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->raycastTarget = false;  // decoration: touches go to the panel under it
  return image;
}

GameObject* OverlayCanvas(const std::string& name, int order, bool scaled) {
  auto* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  if (scaled) {
    // The whole 1920x1080 card in any window, as the game's own canvases.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  } else {
    // One unit is one screen pixel here, so the caller applies the density to its own sizes.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  }
  auto* canvas = go->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->SetSortingOrder(order);
  canvas->UpdateLayout();
  // The overlay outlives scene loads and stays until it is destroyed through the reference the
  // builders return.
  DontDestroyOnLoad(go);
  return go;
}

/// The window's safe area under an overlay's root, for what sits at its edges.
GameObject* SafeArea(GameObject* root) {
  auto* go = GameObject::Create("AdSafeArea", root);
  go->AddComponent<RectTransform>();
  go->AddComponent<ScreenFitter>()->area = ScreenFitter::Area::SafeArea;
  return go;
}

}  // namespace

float BannerDensity() {
  // The shorter side gives the same density in portrait and landscape. At 1920 x 1080 it is 1080 /
  // 450 = 2.4, making a banner 50 high 120 pixels; below 450 it is held at 1.
  const int shortSide = std::min(Screen::Width(), Screen::Height());
  return std::max(1.0f, static_cast<float>(shortSide) / 450.0f);
}

Ref<GameObject> BuildAdCard(uint64_t showId, bool rewarded, double closeButtonDelay) {
  GameObject* root = OverlayCanvas("AdCard", kCardSortingOrder, true);
  // The shade takes every touch, so nothing of the game under the card can be tapped.
  auto* shade = Rect(root, "AdShade", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  shade->gameObject()->AddComponent<Image>()->SetColor(kInk.WithAlpha(0.7f));

  auto* panel = Picture(root, "AdPanel", Vec2(0, -10), Vec2(1320, 800),
                        Panel("AdPanel", 1320, 800, 64, 10, kCream));
  // Picture turns touches off, but the panel carries the button and needs them.
  panel->raycastTarget = true;
  // The id is captured by value because the handler runs long after this function has returned.
  panel->gameObject()->AddComponent<Button>()->onClick.Add(
      [showId] { Simulation().CardClicked(showId); });
  GameObject* p = panel->gameObject();
  // The two colours have separate sprite names; under one name the second kind of ad would get the
  // first one's picture.
  Picture(p, "AdScreen", Vec2(0, 70), Vec2(1180, 520),
          rewarded ? Panel("AdScreenBerry", 1180, 520, 40, 8, kBerry)
                   : Panel("AdScreenSky", 1180, 520, 40, 8, kSky));
  Picture(p, "AdSun", Vec2(-380, 150), Vec2(260, 260), Disc("AdSun", 260, 9, kSun, false));
  Picture(p, "AdHill", Vec2(250, -40), Vec2(560, 220), Panel("AdHill", 560, 220, 110, 9, kLeaf));
  // Three dots, like the pages of a little show, and a big round "go" button.
  const Color dots[] = {kCherry, kSun, kBubblegum};
  const char* dotNames[] = {"AdDotCherry", "AdDotSun", "AdDotBubblegum"};
  for (int i = 0; i < 3; ++i) {
    // The centres fall at x = -480, -370 and -260. The banner reuses the sun dot's sprite, so its
    // size and outline must match there.
    Picture(p, "AdDot" + std::to_string(i), Vec2(-480 + 110 * i, -290), Vec2(70, 70),
            Disc(dotNames[i], 70, 6, dots[i], false));
  }
  Picture(p, "AdGo", Vec2(400, -290), Vec2(360, 120), Panel("AdGo", 360, 120, 60, 9, kLeaf));

  // Hung on the safe area rather than the panel, so it follows the window's corner. Its centre is
  // 150 units in from the top and right and it is 200 wide, which leaves a margin of 50.
  auto* close = Rect(SafeArea(root), "AdCloseButton", Vec2(1), Vec2(1), Vec2(0.5f),
                     Vec2(-150, -150), Vec2(200, 200));
  close->gameObject()->AddComponent<Image>()->SetSprite(
      Disc("AdClose", 200, 10, Color::White(), true));
  close->gameObject()->AddComponent<Button>()->onClick.Add([] { Simulation().CloseCard(); });
  close->gameObject()->SetActive(false);

  // Sits on the root, which stays active; on the hidden button it would get no updates to reveal
  // it with.
  auto* card = root->AddComponent<SimulatedAdCard>();
  card->showId = showId;
  // Unscaled time keeps the countdown going while the game's time scale is zero.
  card->shownAt = Time::UnscaledNow();
  // A delay of 30 becomes 5, and a negative one becomes 0, which shows the button at the first
  // update.
  card->closeButtonDelay = std::clamp(closeButtonDelay, 0.0, 5.0);
  card->closeButton = close->gameObject();
  return root;
}

Ref<GameObject> BuildBannerStrip(AdSize size, AdPosition position) {
  // One below the card, so a full-screen ad covers the banner.
  GameObject* root = OverlayCanvas("AdBannerCanvas", kCardSortingOrder - 1, false);
  const float density = BannerDensity();
  const float h = static_cast<float>(size.height) * density;
  const float w = static_cast<float>(size.width) * density;
  const bool bottom = position == AdPosition::Bottom;
  // Serves as both anchor and pivot height, so the strip touches its edge and grows inwards from
  // it.
  const float edge = bottom ? 0.0f : 1.0f;
  GameObject* area = SafeArea(root);
  // A full-width strip takes its width from the safe area and ignores size.width, which is 0 for
  // SmartBanner. Other sizes are centred: 320 x 50 at density 2.4 gives 768 x 120 pixels.
  RectTransform* strip = size.fullWidth ? Rect(area, "AdBanner", Vec2(0, edge), Vec2(1, edge),
                                               Vec2(0.5f, edge), Vec2(0), Vec2(0, h))
                                        : Rect(area, "AdBanner", Vec2(0.5f, edge), Vec2(0.5f, edge),
                                               Vec2(0.5f, edge), Vec2(0), Vec2(w, h));
  // This fill shows only as the rim. The face is smaller by twice the rim's width, once for each
  // side: 4.8 pixels a side at density 2.4, and never under 3.
  strip->gameObject()->AddComponent<Image>()->SetColor(kInk);
  // A cream face inside an Ink rim, a sun and a green "go" pill: an ad, without words.
  auto* face = Rect(strip->gameObject(), "AdBannerFace", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0),
                    Vec2(-2 * std::max(3.0f, density * 2), -2 * std::max(3.0f, density * 2)));
  face->gameObject()->AddComponent<Image>()->SetColor(kCream);
  // Pictures scale with the strip: at 120 high the sun is 72 across and stands 36 from the left
  // end.
  const float dot = h * 0.6f;
  auto* sun = Rect(face->gameObject(), "AdBannerSun", Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0, 0.5f),
                   Vec2(h * 0.3f, 0), Vec2(dot, dot));
  sun->gameObject()->AddComponent<Image>()->SetSprite(Disc("AdDotSun", 70, 6, kSun, false));
  auto* go = Rect(face->gameObject(), "AdBannerGo", Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(1, 0.5f),
                  Vec2(-h * 0.3f, 0), Vec2(dot * 2.5f, dot));
  go->gameObject()->AddComponent<Image>()->SetSprite(Panel("AdGo", 360, 120, 60, 9, kLeaf));
  root->SetActive(false);
  return root;
}

void SimulatedAdCard::Update() {
  GameObject* button = closeButton.Get();
  // Stops once the button is gone or already showing, so the simulation is not told again on every
  // update.
  if (!button || button->ActiveSelf()) return;
  // The tiny allowance absorbs rounding, so an elapsed time that falls a hair short of the delay
  // still counts.
  if (Time::UnscaledNow() - shownAt + 1e-9 < closeButtonDelay) return;
  button->SetActive(true);
  Simulation().CloseButtonShown(showId);
}

}  // namespace Engine::Ads
