/*
 * A root object is made persistent first, then the ads facade is hung under it.
 */
#include "game/services/Bootstrap.h"

#include "engine/core/GameObject.h"
#include "game/services/AdsManager.h"

void Bootstrap::Awake() {
  if (!gameObject()->Parent()) Engine::DontDestroyOnLoad(gameObject());
  if (preloadAds) AdsManager::Instance()->Preload(transform());
}
