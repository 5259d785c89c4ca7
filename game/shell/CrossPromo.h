// CrossPromo: a panel of icons, each promoting another free game for young children. A tap on an
// icon opens that game when it is installed, otherwise its page in the system's software centre
// (the desktop) or its store page (Android). The entries, their application ids and their icons
// are the scene's, from the shipped data: nothing typed, downloaded or read elsewhere becomes a
// program to start or a link to open. The panel sits behind the parental gate.
//
// Icons are our own drawings, not the other projects' logos, so they are named as our pictures
// are; `appIds` gives each entry's application id in the same order as `icons`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/RandomNoRepeat.h"

class ItemCrossPromo : public Engine::Behaviour {
 public:
  /// The Android store page of an app; {0} takes its package identifier.
  static constexpr const char* PlayStoreUrl = "https://play.google.com/store/apps/details?id={0}";
  /// The desktop's software-centre page of an app; {0} takes its application id.
  static constexpr const char* SoftwareCentreUrl = "appstream://{0}";

  // Scene data.
  Engine::Ref<Engine::Button> buttonIcon;
  Engine::Ref<Engine::Image> icon;

  /// Sets up the entry: its icon, the application it promotes, and the click.
  void InitItem(const Engine::SpriteRef& img, const std::string& appId);
  /// Opens the promoted application, or its store page when it is not installed.
  void OnIconClick();
  /// The store page of `appId` on this platform.
  static std::string StorePageUrl(const std::string& appId);
  /// Letters, digits, '.', '_' and '-' only: an id that can be nothing but an id.
  static bool IsSafeAppId(const std::string& appId);

  const std::string& PackageName() const { return packageName_; }

 private:
  std::string packageName_;
  Engine::EventHandle clickHandle_;
};

class CrossPromo : public Engine::Behaviour {
 public:
  /// The no-repeat random picker, with a plain uniform draw of one element.
  template <class T>
  class RandomNoRepeat : public Zenk::Common::RandomNoRepeat<T> {
   public:
    using Zenk::Common::RandomNoRepeat<T>::RandomNoRepeat;
    /// A uniformly random element of `list`, or T's empty value for an empty list.
    static T RandomInList(const std::vector<T>& list) {
      if (list.empty()) return T{};
      return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }
  };

  // Scene data.
  /// An entry's template (kept for scenes that add entries; nothing copies it).
  Engine::TemplateRef itemPre;
  /// The entries are its direct children, each with an ItemCrossPromo.
  Engine::Ref<Engine::Transform> content;
  /// One icon per entry, in entry order.
  std::vector<Engine::SpriteRef> icons;
  /// The application each entry promotes, in entry order.
  std::vector<std::string> appIds;

  /// The picker over the icons, made when the panel starts (the entries are handed their icons
  /// in order; nothing draws from it).
  const std::optional<RandomNoRepeat<Engine::SpriteRef>>& Picker() const { return picker_; }

 protected:
  void Start() override;

 private:
  std::optional<RandomNoRepeat<Engine::SpriteRef>> picker_;
};
