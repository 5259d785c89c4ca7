/*
 * Answers launch and link requests by listing and logging them; a launch of an application not
 * marked installed is refused and leaves no entry.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

bool HeadlessPlatform::LaunchApp(const std::string& appId) {
  if (!installed_.contains(appId)) return false;
  launched_.push_back(appId);
  Log::Info(fmt::format("Platform: started '{}' (headless: nothing runs)", appId));
  return true;
}

bool HeadlessPlatform::OpenUrl(const std::string& url) {
  opened_.push_back(url);
  Log::Info(fmt::format("Platform: opened '{}' (headless: nothing opens)", url));
  return true;
}

HeadlessPlatform* HeadlessPlatform::Current() {
  // The pointer cast gives null for another platform type, where a reference cast would throw.
  return dynamic_cast<HeadlessPlatform*>(&Platform::Get());
}

}  // namespace Engine
