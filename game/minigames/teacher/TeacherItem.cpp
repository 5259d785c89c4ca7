/*
 * Turns a tap on a bubble, or on its student, into one answer check by the game manager, using the
 * picture stored in Awake.
 */
#include "game/minigames/teacher/TeacherItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/teacher/TeacherGameManager.h"

namespace Game::Scripts::Teacher {

void TeacherItem::Awake() {
  Engine::GameObject* bubble = gameObject();
  Engine::Image* picture =
      bubble->ChildCount() > 0 ? bubble->Child(0)->GetComponent<Engine::Image>() : nullptr;
  if (!picture) {
    Engine::Log::Error("TeacherItem: the bubble \"" + bubble->Name() +
                       "\" has no picture as its first child");
  }
  // Without a picture this stays null, and CheckItem ignores a null item.
  image = Engine::Ref(picture);
}

void TeacherItem::ItemClick() {
  if (TeacherGameManager* game = TeacherGameManager::Instance()) game->CheckItem(image.Get());
}

void TeacherItem::StudentClick() {
  // Testing x is enough, as the manager scales all axes alike.
  if (transform()->LocalScale().x > 0.0f) ItemClick();
}

}  // namespace Game::Scripts::Teacher
