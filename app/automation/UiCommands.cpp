/*
 * Adds what is seen and touched to the automation commands. The describer fills the picture, text,
 * colour and position fields of each object entry. The commands queue pointer or key input in
 * InputFeed and then run frames so that the game reacts before the state is returned. Coordinates
 * are flipped on the way in and on the way out, so a point taken from an entry's "rect" can be
 * sent straight back.
 */
#include "app/automation/UiCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "app/automation/Automation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace App {
namespace {

using Engine::GameObject;
using Engine::Json;
using Engine::Vec2;
using Engine::Vec3;

/// Engine pixels (bottom-left origin) to protocol pixels (top-left origin) and back.
Vec2 ToProtocol(Vec2 p) { return Vec2(p.x, static_cast<float>(Engine::Screen::Height()) - p.y); }
// The flip undoes itself: on a screen 720 high, 700 becomes 20 and 20 becomes 700.
Vec2 FromProtocol(Vec2 p) { return ToProtocol(p); }

// Walks from the object up to its root and multiplies the enabled groups, so two nested groups at
// 0.5 give 0.25.
float GroupAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const GameObject* go = &object; go; go = go->Parent()) {
    for (auto* group : go->GetComponents<Engine::CanvasGroup>()) {
      if (group->Enabled()) alpha *= group->Alpha();
    }
  }
  return alpha;
}

Json ColorJson(Engine::Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

// The first of Image, RawImage and SpriteRenderer found supplies the sprite and colour; a Text
// supplies the colour only when there is none of these. The early returns rely on the defaults
// already in the entry, a null "rect" and a false "hit".
void Describe(GameObject& object, Json& entry) {
  std::optional<Engine::Color> color;
  if (auto* image = object.GetComponent<Engine::Image>()) {
    if (image->sprite()) entry["sprite"] = image->sprite()->Name();
    color = image->color();
  } else if (auto* raw = object.GetComponent<Engine::RawImage>()) {
    if (raw->texture()) entry["sprite"] = raw->texture()->Name();
    color = raw->color();
  } else if (auto* renderer = object.GetComponent<Engine::SpriteRenderer>()) {
    if (renderer->sprite()) entry["sprite"] = renderer->sprite()->Name();
    color = renderer->color();
  }
  if (auto* text = object.GetComponent<Engine::Text>()) {
    entry["text"] = text->text();
    if (!color) color = text->color();
  }
  if (color) entry["color"] = ColorJson(*color);
  entry["alpha"] = (color ? color->a : 1.0f) * GroupAlpha(object);

  const std::optional<Engine::Rect> bounds = Engine::ScreenRectOf(object);
  if (!bounds) return;
  // The top edge is the largest y in engine pixels but the smallest in the protocol: at height
  // 720, a top edge at 150 is reported as 570.
  const Vec2 topLeft = ToProtocol(Vec2(bounds->x, bounds->YMax()));
  entry["rect"] = Json::array({topLeft.x, topLeft.y, bounds->width, bounds->height});
  if (!object.ActiveInHierarchy()) return;
  if (!Engine::EventSystem::Get().Raycast(bounds->Center()).gameObject) return;
  entry["hit"] = Engine::PressReaches(object, bounds->Center());
}

Vec2 Point(const Json& args, const char* key) {
  auto it = args.find(key);
  if (it == args.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number()) {
    throw CommandError(fmt::format("\"{}\" must be [x, y]", key));
  }
  const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
  constexpr double kMax = Automation::kMaxCoordinate;
  // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(x) <= kMax) || !(std::fabs(y) <= kMax)) {
    throw CommandError(fmt::format("\"{}\" must be [x, y], each from {} to {}", key, -kMax, kMax));
  }
  return FromProtocol(Vec2(static_cast<float>(x), static_cast<float>(y)));
}

// The range is checked on the protocol's values, before the flip.
Vec2 XY(const Json& args) {
  constexpr double kMax = Automation::kMaxCoordinate;
  return FromProtocol(Vec2(static_cast<float>(Automation::Number(args, "x", -kMax, kMax)),
                           static_cast<float>(Automation::Number(args, "y", -kMax, kMax))));
}

}  // namespace

void RegisterUiCommands(Automation& automation) {
  automation.AddDescriber(Describe);
  Automation* a = &automation;
  // The handlers outlive this function, so they hold copies of the pointer and of this lambda, not
  // references to locals.
  auto frame = [a] { a->StepFrames(1); };

  automation.Register("tap", [a, frame](const Json& args) {
    Vec2 at;
    if (args.contains("id")) {
      GameObject* object = a->FindById(Automation::Number(args, "id"));
      if (!object) throw CommandError("no live object has that id");
      const std::optional<Engine::Rect> b = Engine::ScreenRectOf(*object);
      if (!b) throw CommandError(fmt::format("'{}' is not drawn on screen", object->Name()));
      // The tap goes to the middle of the object's rect whether or not something else covers it
      // there; "hit" in the object's entry tells that beforehand.
      at = b->Center();
    } else {
      at = XY(args);
    }
    // Down and up get a frame each, so the game runs one frame with the pointer held.
    Engine::InputFeed::PointerDown(0, at);
    frame();
    Engine::InputFeed::PointerUp(0, at);
    frame();
    return a->State();
  });
  automation.Register("press", [a, frame](const Json& args) {
    // The pointer stays down until a later "release". It is pointer 0, the same one that tap and
    // drag use.
    Engine::InputFeed::PointerDown(0, XY(args));
    frame();
    return a->State();
  });
  automation.Register("move", [a, frame](const Json& args) {
    Engine::InputFeed::PointerMove(0, XY(args));
    frame();
    return a->State();
  });
  automation.Register("release", [a, frame](const Json& args) {
    Engine::InputFeed::PointerUp(0, XY(args));
    frame();
    return a->State();
  });
  automation.Register("key", [a, frame](const Json& args) {
    const std::string name = Automation::String(args, "key");
    const Engine::KeyCode key = Engine::KeyCodeFromName(name);
    if (key == Engine::KeyCode::None) {
      throw CommandError(
          fmt::format("no key \"{}\" (keys: Escape, Space, Return, A..Z, ...)", name));
    }
    // As with a tap, the key is held for one full frame before it goes up.
    Engine::InputFeed::KeyDown(key);
    frame();
    Engine::InputFeed::KeyUp(key);
    frame();
    return a->State();
  });
  automation.Register("drag", [a, frame](const Json& args) {
    const Vec2 from = Point(args, "from");
    const Vec2 to = Point(args, "to");
    const double count = Automation::Number(args, "frames");
    if (count < 1 || count > 3600 || count != std::floor(count)) {
      throw CommandError("\"frames\" must be a whole number from 1 to 3600");
    }
    const int moves = static_cast<int>(count);
    Engine::InputFeed::PointerDown(0, from);
    frame();
    for (int i = 1; i <= moves; ++i) {
      // Starting at 1 skips the point already pressed, and the last step has t = 1, so the pointer
      // reaches `to` before it is lifted. From x 0 to 100 in 4 moves it visits 25, 50, 75 and 100.
      // The whole drag takes two frames more than "frames", one for the press and one for the
      // release.
      const float t = static_cast<float>(i) / static_cast<float>(moves);
      Engine::InputFeed::PointerMove(0, from + (to - from) * t);
      frame();
    }
    Engine::InputFeed::PointerUp(0, to);
    frame();
    return a->State();
  });
}

}  // namespace App
