// Master: object helpers and the time-to-text formatters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/ui/EventTrigger.h"

namespace Engine {
class Canvas;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Zenk::Common {

class Master {
 public:
  // Time formatters -----------------------------------------------------------------------------
  /// "ss" below a minute, "mm:ss" below an hour, "hh:mm:ss" below a day, else "<days>d hh:mm:ss".
  static std::string ConvertSecond(int seconds);
  /// Always "mm:ss": minutes of the hour and seconds of the minute.
  static std::string ConvertSecond2(int seconds);
  /// "45s", "05m 03s", "01h 02m 03s"; a day or more is "> 2 days".
  static std::string ConvertSecondWithPara(int seconds);
  /// "5m", "2h", "1h 1m", "1d", "1d 1h 1m".
  static std::string ConvertMinute(int minutes);

  // Objects -------------------------------------------------------------------------------------
  /// The parent or its first descendant (depth first, inactive too) named exactly `childName`.
  static Engine::GameObject* GetChildByName(Engine::GameObject* parent, std::string_view childName);
  /// Every T on the active scene's roots and their descendants, active or not, in scene order.
  template <class T>
  static std::vector<T*> FindAllObjectsOfType() {
    std::vector<T*> found;
    for (Engine::GameObject* root : Engine::World::Get().ActiveScene().Roots()) {
      for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
    }
    return found;
  }
  /// "<color=#" + hexaColor + ">" + st + "</color>".
  static std::string ColorRichText(std::string_view st, std::string_view hexaColor);

  // Pointer events ------------------------------------------------------------------------------
  /// Adds `callback` to the relay's entry of `type` (made when there is none). The handle is
  /// how the callback is removed again.
  static Engine::EventHandle AddEventTriggerListener(Engine::EventTrigger* trigger,
                                                     Engine::EventTriggerType type,
                                                     Engine::EventTrigger::Listener callback);
  /// Removes that one callback from the entry of `type`, if it is there.
  static void RemoveEventTriggerListener(Engine::EventTrigger* trigger,
                                         Engine::EventTriggerType type,
                                         Engine::EventHandle callback);
  /// Removes the entry of `type` with all its callbacks.
  static void RemoveAllEventTriggerListener(Engine::EventTrigger* trigger,
                                            Engine::EventTriggerType type);
  /// True while the primary pointer (the first touch or the left mouse button) is held down.
  static bool HasTouchScreen();

  // UI ------------------------------------------------------------------------------------------
  /// Sets the alpha of the colour to `a`, keeping red, green and blue (null: nothing).
  static void ChangeAlpha(Engine::Image* image, float a);
  static void ChangeAlpha(Engine::SpriteRenderer* sprite, float a);
  static void ChangeAlpha(Engine::Text* text, float a);
  /// The outermost canvas among the component's object and its ancestors, or null.
  static Engine::Canvas* GetTopmostCanvas(const Engine::Component* component);
  /// The innermost such canvas (the first walking up from the object), or null.
  static Engine::Canvas* GetNearestCanvas(const Engine::Component* component);
  /// Changes the rect's pivot without moving it on screen: the local position moves by the
  /// pivot's shift in the rect's own scaled, rotated space.
  static void SetPivot(Engine::RectTransform* rect, Engine::Vec2 pivot);
};

}  // namespace Zenk::Common
