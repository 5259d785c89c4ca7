/*
 * Builds the job selection scene and registers it, along with the finish screen's template. The
 * jobs table drives both steps: a job with a picture has it preloaded at registration and gets a
 * tile when the scene is built, in table order. The build step hands its results to the scene's
 * manager through public fields: the character, the point at its chest, the slot transforms and
 * the buttons.
 */
#include <array>

#include <vector>

#include <fmt/format.h>

#include "content/Jobs.h"
#include "content/characters/CharacterTemplates.h"
#include "content/grownups/GrownUpsContent.h"
#include "content/select/SelectContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/common/AlphaHit.h"
#include "game/shell/SelectSkinManager.h"

namespace Content::Select {

namespace {

using Engine::GameObject;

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
  manager->characterControl = PlaceCharacter(root, kCharacterFeet);
  auto* chest = GameObject::Create("CharacterPos", root);
  Place(chest, kCharacterChest, {0, 0});
  manager->characterPos = chest->transform();

  // The jobs with a tile, in slot order.
  std::vector<const Job*> tiles;
  // Pointers into the table, not copies, so the storage behind Jobs() must outlive this function's
  // loops.
  for (const Job& job : Jobs()) {
    if (!job.picture.empty()) tiles.push_back(&job);
  }
  // The button loop below indexes kSlots by tile number, so the list must be cut first. With 7
  // tiles the error is logged, the seventh is dropped and k stays within 0 to 5.
  if (tiles.size() > kSlots.size()) {
    Engine::Log::Error(fmt::format("SelectSkin: {} jobs for {} slots; the rest have no tile",
                                   tiles.size(), kSlots.size()));
    tiles.resize(kSlots.size());
  }
  // Every slot gets a frame, even without a job: 4 tiles leave the last two frames empty. Slot k
  // and button k share an index in the manager's two lists, so keep both in the same order.
  for (size_t k = 0; k < kSlots.size(); ++k) {
    Engine::Image* slot =
        PlaceImage("JobSlot" + std::to_string(k + 1), root, "BtnJobFrame", kSlots[k]);
    slot->raycastTarget = false;
    manager->listSkinPos.push_back(slot->transform());
  }
  // The buttons after the slots and the character, so a chosen one flies over both.
  for (size_t k = 0; k < tiles.size(); ++k) {
    const Job& job = *tiles[k];
    Engine::Image* face =
        PlaceImage("Job_" + std::string(job.levelId), root, std::string(job.picture), kSlots[k]);
    face->gameObject()->AddComponent<Zenk::Common::AlphaHit>();  // the tile, not its corners
    auto* button = face->gameObject()->AddComponent<Game::Scripts::BtnSelectSkin>();
    button->level = job.levelId;
    button->skinAnim = job.outfit;
    manager->skinControllers.push_back(button);
  }
  GrownUps::PlaceInternetChecker();
}

}  // namespace

Game::Scripts::Anim::CharacterControl* PlaceCharacter(Engine::GameObject* parent,
                                                      Engine::Vec2 feet) {
  // The qualification matters: inside this namespace the plain name finds the two-parameter
  // function being defined here, which hides the one in Content.
  return Content::PlaceCharacter(parent, Game::Scripts::Anim::CharacterType::Ruddle, feet, 1, "",
                                 "Select");
}

// Defined in FinishScreen.cpp and not declared in the shared header. It has to stay outside the
// unnamed namespace to link.
void RegisterFinishTemplates();

void RegisterSelectContent() {
  std::vector<std::string> preload = {"BgSelect", "BtnJobFrame"};
  for (const Job& job : Jobs()) {
    if (!job.picture.empty()) preload.emplace_back(job.picture);
  }
  Engine::SceneManager::Register(
      {.name = kSelectScene, .build = BuildSelectSkin, .preload = std::move(preload)});
  RegisterFinishTemplates();
}

}  // namespace Content::Select
