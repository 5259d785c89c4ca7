/*
 * Requests sceneName in the frame L goes down; during a running load the request is ignored.
 */
#include "game/shell/LoadSceneDemo.h"

#include "engine/input/Input.h"
#include "game/shell/LoadSceneManager.h"

namespace Zenk::Common {

void LoadSceneDemo::Update() {
  if (Engine::Input::GetKeyDown(Engine::KeyCode::L)) LoadSceneManager::LoadScene(sceneName);
}

}  // namespace Zenk::Common
