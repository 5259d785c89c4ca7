// Master: object helpers and the time-to-text formatters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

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
};

}  // namespace Zenk::Common
