// Fitting a picture into a box at its aspect ratio: wider and taller pictures, a picture of
// exactly the box's shape, and input that would divide by zero (no picture, a picture without
// area, a box without area).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ClampImage.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Game::Scripts::Ui::ClampImage;

namespace {

// Checks how ClampImage sizes a UI image when it is handed a sprite. Each case builds a new image,
// sets the box in maxSize, passes a picture to SetSprite, then reads the size delta and the sprite
// back from the same game object. The first test expects the largest size that keeps the picture's
// shape inside the box; the second expects a logged error and an unchanged size. maxSize has to be
// set before SetSprite.
class ClampImageTest : public TestSupport::UiWorldTest {
 protected:
  /// A picture of `w` x `h` pixels (its region: the whole texture, or `region` when given).
  static SpriteRef Picture(const std::string& name, int w, int h, Rect region = {}) {
    return std::make_shared<Sprite>(
        SpriteDef{.name = name, .texture = std::make_shared<Texture>(name, w, h), .rect = region});
  }
  ClampImage* MakeClamp(Vec2 maxSize) {
    // 77 x 33 is none of the sizes expected after a fit, so a size left alone can be told from a
    // fitted one.
    Image* image = MakeImage("Picture", Root(), {0, 0}, {77, 33});
    auto* clamp = image->gameObject()->AddComponent<ClampImage>();
    clamp->maxSize = maxSize;
    return clamp;
  }
  static Vec2 Size(const ClampImage* clamp) {
    return RectTransform::Of(clamp->gameObject())->SizeDelta();
  }
  static const SpriteRef& Shown(const ClampImage* clamp) {
    return clamp->gameObject()->GetComponent<Image>()->sprite();
  }
};

TEST_F(ClampImageTest, APictureFitsTheBoxAtItsOwnAspectRatio) {
  struct Case {
    const char* name;
    int w, h;
    Rect region;
    Vec2 box;
    Vec2 size;
  };
  // The expected size is the picture times the smaller of box width / picture width and box height
  // / picture height. 400 x 100 in 200 x 200 gives min(0.5, 2) = 0.5, so 200 x 50. The factor may
  // exceed 1: the 50 x 100 region gets min(4, 2) = 2, so 100 x 200.
  const std::vector<Case> cases = {
      {"wider than the box: as wide as the box", 400, 100, {}, {200, 200}, {200, 50}},
      {"taller than the box: as tall as the box", 100, 400, {}, {200, 200}, {50, 200}},
      {"a wide box, a less wide picture: as tall", 300, 200, {}, {600, 200}, {300, 200}},
      {"a tall box, a less tall picture: as wide", 200, 300, {}, {200, 600}, {200, 300}},
      {"exactly the box's shape: fills it", 300, 150, {}, {400, 200}, {400, 200}},
      {"exactly square in a square box", 64, 64, {}, {250, 250}, {250, 250}},
      {"the region counts, not the texture", 1000, 1000, {10, 10, 50, 100}, {200, 200}, {100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClampImage* clamp = MakeClamp(c.box);
    SpriteRef picture = Picture(c.name, c.w, c.h, c.region);
    clamp->SetSprite(picture);
    EXPECT_EQ(Shown(clamp), picture);
    EXPECT_NEAR(Size(clamp).x, c.size.x, 1e-3);
    EXPECT_NEAR(Size(clamp).y, c.size.y, 1e-3);
    EXPECT_LE(Size(clamp).x, c.box.x + 1e-3);
    EXPECT_LE(Size(clamp).y, c.box.y + 1e-3);
  }
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(ClampImageTest, InputThatCannotBeFittedIsLoggedAndLeavesTheSizeAlone) {
  struct Case {
    const char* name;
    SpriteRef picture;
    Vec2 box;
    bool pictureShown;  // the picture is still set on the image
  };
  const SpriteRef fine = Picture("fine", 100, 50);
  SpriteDef nothing;  // a sprite without a texture: nothing to fit
  nothing.name = "empty";
  const SpriteRef empty = std::make_shared<const Sprite>(std::move(nothing));
  // The box of -200 x -100 has the 2:1 shape of the 100 x 50 picture, so division alone would give
  // a factor of -2; its sign has to rule it out. NaN compares false with every number, so a check
  // like size <= 0 does not catch it.
  const std::vector<Case> cases = {
      {"no picture", nullptr, {200, 200}, false},
      {"an empty picture (no area)", empty, {200, 200}, true},
      {"a picture of zero height", Picture("flat", 100, 0), {200, 200}, true},
      {"a box of zero height", fine, {200, 0}, true},
      {"a box of zero width", fine, {0, 200}, true},
      {"a box of negative size", fine, {-200, -100}, true},
      {"a box that is not a number", fine, {NAN, 100}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors of earlier cases stay in the log, so each case counts from here.
    const size_t errorsBefore = log.Texts(LogLevel::Error).size();
    ClampImage* clamp = MakeClamp(c.box);
    const SpriteRef before = Picture("before", 10, 10);
    // Set on the Image directly, past the clamp, so the null case can show that the earlier
    // picture stays.
    clamp->gameObject()->GetComponent<Image>()->SetSprite(before);
    clamp->SetSprite(c.picture);
    EXPECT_EQ(Size(clamp), Vec2(77, 33));
    EXPECT_EQ(Shown(clamp), c.pictureShown ? c.picture : before);
    EXPECT_GT(log.Texts(LogLevel::Error).size(), errorsBefore);
    EXPECT_NE(log.Texts(LogLevel::Error).back().find("ClampImage"), std::string::npos);
  }
}

}  // namespace
