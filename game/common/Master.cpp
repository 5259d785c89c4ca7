/*
 * Collects stateless helpers for text, objects, pointer events and UI. The formatters that take
 * seconds share Split, while the minute formatter does its own division. The object and UI helpers
 * take raw pointers and treat null as nothing to do: they return null or an empty handle, or
 * change nothing.
 */
#include "game/common/Master.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zenk::Common {

namespace {
// Components of an interval, as positive numbers (the sign is not shown in these formats).
struct Parts {
  long long days, hours, minutes, seconds;
};
// Each unit is a division followed by a remainder: 93784 gives 1 day, 2 hours, 3 minutes and 4
// seconds. The total is a long long, so the magnitude of the lowest int fits too.
Parts Split(long long total) {
  total = std::llabs(total);
  return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}
}  // namespace

std::string Master::ConvertSecond(int seconds) {
  const Parts p = Split(seconds);
  if (seconds < 60) return fmt::format("{:02}", p.seconds);
  if (seconds < 3600) return fmt::format("{:02}:{:02}", p.minutes, p.seconds);
  if (seconds < 86400) return fmt::format("{:02}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
  return fmt::format("{}d {:02}:{:02}:{:02}", p.days, p.hours, p.minutes, p.seconds);
}

std::string Master::ConvertSecond2(int seconds) {
  // Hours and days are dropped, not carried into the minutes: 3725 seconds gives "02:05".
  const Parts p = Split(seconds);
  return fmt::format("{:02}:{:02}", p.minutes, p.seconds);
}

std::string Master::ConvertSecondWithPara(int seconds) {
  const Parts p = Split(seconds);
  if (seconds < 60) return fmt::format("{}s", seconds);
  if (seconds < 3600) return fmt::format("{:02}m {:02}s", p.minutes, p.seconds);
  if (seconds < 86400) return fmt::format("{:02}h {:02}m {:02}s", p.hours, p.minutes, p.seconds);
  return "> 2 days";
}

std::string Master::ConvertMinute(int minutes) {
  if (minutes < 60) return fmt::format("{}m", minutes);
  const int days = minutes / 1440, hours = minutes / 60 % 24, rest = minutes % 60;
  // Zero parts are left out once there are days: 1445 gives "1d 5m" and 1560 gives "1d 2h".
  std::string out = minutes < 1440 ? fmt::format("{}h", minutes / 60)
                                   : (hours != 0 ? fmt::format("{}d {}h", days, hours)
                                                 : fmt::format("{}d", days));
  if (rest != 0) out += fmt::format(" {}m", rest);
  return out;
}

Engine::GameObject* Master::GetChildByName(Engine::GameObject* parent, std::string_view childName) {
  return parent ? parent->FindDescendant(childName) : nullptr;
}

// `hexaColor` comes without the leading #, which is added here: "ff0000" opens with
// "<color=#ff0000>".
std::string Master::ColorRichText(std::string_view st, std::string_view hexaColor) {
  return fmt::format("<color=#{}>{}</color>", hexaColor, st);
}

Engine::EventHandle Master::AddEventTriggerListener(Engine::EventTrigger* trigger,
                                                    Engine::EventTriggerType type,
                                                    Engine::EventTrigger::Listener callback) {
  if (!trigger || !callback) return {};
  return trigger->AddListener(type, std::move(callback));
}

void Master::RemoveEventTriggerListener(Engine::EventTrigger* trigger,
                                        Engine::EventTriggerType type,
                                        Engine::EventHandle callback) {
  if (trigger) trigger->RemoveListener(type, callback);
}

void Master::RemoveAllEventTriggerListener(Engine::EventTrigger* trigger,
                                           Engine::EventTriggerType type) {
  if (trigger) trigger->RemoveAllListeners(type);
}

// Tells whether the press is held now, not whether the device has a touch screen.
bool Master::HasTouchScreen() { return Engine::Input::GetMouseButton(0); }

namespace {
// Works for a graphic type with color() and SetColor(). The colour is read, changed and set as a
// whole, so the other channels survive.
template <class T>
void SetAlpha(T* graphic, float a) {
  if (!graphic) return;
  Engine::Color c = graphic->color();
  c.a = a;
  graphic->SetColor(c);
}
}  // namespace

void Master::ChangeAlpha(Engine::Image* image, float a) { SetAlpha(image, a); }
void Master::ChangeAlpha(Engine::SpriteRenderer* sprite, float a) { SetAlpha(sprite, a); }
void Master::ChangeAlpha(Engine::Text* text, float a) { SetAlpha(text, a); }

Engine::Canvas* Master::GetTopmostCanvas(const Engine::Component* component) {
  Engine::Canvas* found = nullptr;
  if (!component) return found;
  // The walk goes on to the root and each canvas met replaces the one before, so the outermost
  // wins.
  for (Engine::GameObject* go = component->gameObject(); go; go = go->Parent()) {
    if (auto* canvas = go->GetComponent<Engine::Canvas>()) found = canvas;
  }
  return found;
}

Engine::Canvas* Master::GetNearestCanvas(const Engine::Component* component) {
  if (!component) return nullptr;
  for (Engine::GameObject* go = component->gameObject(); go; go = go->Parent()) {
    if (auto* canvas = go->GetComponent<Engine::Canvas>()) return canvas;
  }
  return nullptr;
}

void Master::SetPivot(Engine::RectTransform* rect, Engine::Vec2 pivot) {
  if (!rect) return;
  Engine::Transform* t = rect->transform();
  const Engine::Rect r = rect->rect();
  // Read before SetPivot replaces it, because the shift is worked out from both the old and the
  // new pivot.
  const Engine::Vec2 old = rect->Pivot();
  const Engine::Vec3 s = t->LocalScale();
  // Scale is applied first, then rotation, which turns the shift into the space the local position
  // is measured in. Unrotated, with size 100 by 40, scale 2 and the pivot going from (0, 0) to
  // (0.5, 0.5), d is (-100, -40), so subtracting it moves the position by (100, 40).
  const Engine::Vec3 d = t->LocalRotation() * Engine::Vec3(s.x * r.width * (old.x - pivot.x),
                                                           s.y * r.height * (old.y - pivot.y), 0);
  rect->SetPivot(pivot);
  t->SetLocalPosition(t->LocalPosition() - d);
}

}  // namespace Zenk::Common
