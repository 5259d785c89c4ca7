/*
 * Fills a panel of promotion icons and answers taps on them. Start walks the direct children of
 * the content object and gives each entry the icon and application id at its index. A tap checks
 * the id, tries to launch the application and, if that fails, opens its store page. The check
 * comes at the tap and not at set-up, so an entry without an id still shows its icon.
 */
#include "game/shell/CrossPromo.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/audio/AudioManager.h"

bool ItemCrossPromo::IsSafeAppId(const std::string& appId) {
  // The first character must be a letter or digit: "org.game-1" passes, "-org" and ".org" do not.
  if (appId.empty() || appId.size() > 255 || !std::isalnum(static_cast<unsigned char>(appId[0]))) {
    return false;
  }
  return std::all_of(appId.begin(), appId.end(), [](char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char may hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

std::string ItemCrossPromo::StorePageUrl(const std::string& appId) {
  return fmt::format(
      fmt::runtime(Engine::Platform::Get().UsesPlayStore() ? PlayStoreUrl : SoftwareCentreUrl),
      appId);
}

void ItemCrossPromo::InitItem(const Engine::SpriteRef& img, const std::string& appId) {
  if (Engine::Image* image = icon.Get()) image->SetSprite(img);
  packageName_ = appId;
  if (Engine::Button* button = buttonIcon.Get()) {
    // Cleared first, so setting an entry up again leaves one click handler and not two.
    button->onClick.Clear();
    clickHandle_ = button->onClick.Add(Engine::Bind(this, &ItemCrossPromo::OnIconClick));
  }
}

void ItemCrossPromo::OnIconClick() {
  Own::AudioManager::Ins()->PlayButtonAud();
  if (!IsSafeAppId(packageName_)) {
    Engine::Log::Error(
        fmt::format("ItemCrossPromo: \"{}\" on \"{}\" is not an application id; nothing is opened",
                    packageName_, gameObject()->Name()));
    return;
  }
  Engine::Platform& platform = Engine::Platform::Get();
  if (platform.LaunchApp(packageName_)) return;
  platform.OpenUrl(StorePageUrl(packageName_));
}

void CrossPromo::Start() {
  picker_.emplace(icons);
  Engine::Transform* parent = content.Get();
  if (!parent) {
    Engine::Log::Error(fmt::format("CrossPromo: \"{}\" has no content", gameObject()->Name()));
    return;
  }
  Engine::GameObject* holder = parent->gameObject();
  for (size_t i = 0; i < holder->ChildCount(); ++i) {
    auto* item = holder->Child(i)->GetComponent<ItemCrossPromo>();
    if (!item) continue;
    // The index counts children without an ItemCrossPromo too: if the second child is plain, the
    // third still takes icons[2]. Running out of icons ends the loop, while a missing id only
    // becomes an empty string.
    if (i >= icons.size()) {
      Engine::Log::Error(fmt::format("CrossPromo: \"{}\" has {} entries but {} icons",
                                     gameObject()->Name(), holder->ChildCount(), icons.size()));
      return;
    }
    item->InitItem(icons[i], i < appIds.size() ? appIds[i] : std::string());
  }
}
