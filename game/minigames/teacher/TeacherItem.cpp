#include "game/minigames/teacher/TeacherItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/teacher/TeacherGameManager.h"

namespace Game::Scripts::Teacher {

void TeacherItem::Awake() {
  Engine::GameObject* bubble = gameObject();
  Engine::Image* image =
      bubble->ChildCount() > 0 ? bubble->Child(0)->GetComponent<Engine::Image>() : nullptr;
  if (!image) {
    Engine::Log::Error("TeacherItem: the bubble \"" + bubble->Name() +
                       "\" has no picture as its first child");
  }
  _image = Engine::Ref(image);
}

void TeacherItem::ItemClick() {
  if (TeacherGameManager* game = TeacherGameManager::Instance()) game->CheckItem(_image.Get());
}

void TeacherItem::StudentClick() {
  if (transform()->LocalScale().x > 0.0f) ItemClick();
}

}  // namespace Game::Scripts::Teacher
