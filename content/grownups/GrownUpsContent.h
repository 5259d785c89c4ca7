// The grown-ups' side of the game: the no-internet dialog, the parental gate, the parents'
// corner with the cross-promotion panel and the credits, and the home screen's parents' button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace Content::GrownUps {

/// The template of the no-internet dialog, placed in the screens' scenes.
inline constexpr const char* kInternetCheckerTemplate = "Internet checker canvas";
/// The data asset listing the promoted games.
inline constexpr const char* kCrossPromotionAsset = "Cross promotion";

/// One promoted game: its desktop application id (the software centre knows it by the same
/// id), the name a parent reads under its icon, and our picture for it.
struct PromotedGame {
  std::string id;
  std::string name;
  std::string icon;
};
struct CrossPromotion {
  std::vector<PromotedGame> games;
};
void from_json(const Engine::Json& json, PromotedGame& game);
void from_json(const Engine::Json& json, CrossPromotion& promotion);

/// Registers the dialog's and the corner's templates.
void RegisterGrownUpsContent();
/// A copy of the no-internet dialog as a root of the scene being built (the first of the run
/// stays for good; later copies remove themselves).
void PlaceInternetChecker();
/// The small parents' button in the top-right corner of the window's safe area under `parent`.
Engine::GameObject* PlaceParentsButton(Engine::GameObject* parent, const std::string& name);

}  // namespace Content::GrownUps
