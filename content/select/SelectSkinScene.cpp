#include <array>

#include "content/characters/CharacterTemplates.h"
#include "content/select/SelectContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/shell/MasterManager.h"
#include "game/shell/SelectSkinManager.h"

namespace Content::Select {

namespace {

using Engine::GameObject;
using Game::Scripts::MasterManager;
using SkinAnim = Game::Scripts::Anim::CharacterControl::SkinAnim;

struct Job {
  const char* picture;
  const char* level;
  SkinAnim outfit;
};

// In slot order: the top row, then the bottom row. The shop job starts order game 1, whose
// second half (order game 2) ends in the shop outfit.
constexpr std::array<Job, 6> kJobs = {{
    {"JobTeacher", MasterManager::TEACHER, SkinAnim::Teacher},
    {"JobPolice", MasterManager::POLICE, SkinAnim::Police},
    {"JobPilot", MasterManager::PIlOT, SkinAnim::TrainDriver},
    {"JobShop", MasterManager::ORDER1, SkinAnim::Suppermarket},
    {"JobFireman", MasterManager::FIREMAN, SkinAnim::Fireman},
    {"JobDoctor", MasterManager::DOCTOR, SkinAnim::Doctor},
}};

// The slots on BgSelect's board (art points).
constexpr std::array<Engine::Vec2, 6> kSlots = {
    {{1135, 365}, {1425, 365}, {1715, 365}, {1135, 695}, {1425, 695}, {1715, 695}}};

// The character's feet on the podium, and the chest a chosen button flies into.
constexpr Engine::Vec2 kCharacterFeet{500, 860};
constexpr Engine::Vec2 kCharacterChest{500, 640};

void BuildSelectSkin(Engine::Scene&) {
  using namespace Content::Shell;
  Engine::Camera* camera = MakeCamera();
  Engine::Canvas* canvas = MakeCanvas("Select canvas", camera, 0);
  GameObject* root = canvas->gameObject();
  Background("BgSelect", root, "BgSelect");

  auto* manager =
      GameObject::Create("SelectSkinManager")->AddComponent<Game::Scripts::SelectSkinManager>();

  // The character in its everyday clothes.
  manager->_characterControl = PlaceCharacter(root, kCharacterFeet);
  auto* chest = GameObject::Create("CharacterPos", root);
  Place(chest, kCharacterChest, {0, 0});
  manager->_characterPos = chest->transform();

  for (size_t k = 0; k < kSlots.size(); ++k) {
    Engine::Image* slot =
        PlaceImage("JobSlot" + std::to_string(k + 1), root, "BtnJobFrame", kSlots[k]);
    slot->raycastTarget = false;
    manager->_listSkinPos.push_back(slot->transform());
  }
  // The buttons after the slots and the character, so a chosen one flies over both.
  for (size_t k = 0; k < kJobs.size(); ++k) {
    const Job& job = kJobs[k];
    Engine::Image* face = PlaceImage(std::string("Job_") + job.level, root, job.picture, kSlots[k]);
    face->alphaHitTestMinimumThreshold = 0.5f;  // the tile, not its transparent corners
    auto* button = face->gameObject()->AddComponent<Game::Scripts::BtnSelectSkin>();
    button->_level = job.level;
    button->_skinAnim = job.outfit;
    manager->_skinControllers.push_back(button);
  }
}

}  // namespace

Game::Scripts::Anim::CharacterControl* PlaceCharacter(Engine::GameObject* parent,
                                                      Engine::Vec2 feet) {
  return Content::PlaceCharacter(parent, Game::Scripts::Anim::CharacterType::Ruddle, feet, 1, "",
                                 "Select");
}

void RegisterFinishTemplates();

void RegisterSelectContent() {
  Engine::SceneManager::Register({.name = kSelectScene,
                                  .build = BuildSelectSkin,
                                  .preload = {"BgSelect", "BtnJobFrame", "JobTeacher", "JobPolice",
                                              "JobPilot", "JobShop", "JobFireman", "JobDoctor"}});
  RegisterFinishTemplates();
}

}  // namespace Content::Select
