/*
 * Asks the questions of one picture board. A click shows the board; GetQuestion() picks a random
 * picture from the row that matches the current score, then hands it to the board manager and,
 * with up to three wrong pictures, to the option bar. The asked pictures come from rows, the wrong
 * ones from listQuestion. CheckLayout() uses the same filters beforehand, so its log tells how the
 * questions will turn out.
 */
#include "game/minigames/doctor/BoardControl.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/doctor/DoctorManager.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "game/minigames/kit/ClickRelay.h"
#include "game/services/GAManager.h"

namespace Game::Scripts::Doctor {

using Engine::GameObject;
using Engine::Image;
using Engine::SpriteRef;

namespace {

/// Wrong options a question shows beside the asked picture.
constexpr size_t kWrongOptions = 3;

// Pictures with a missing, empty or placeholder sprite are neither asked nor offered as wrong
// options.
bool Usable(const Image* picture) {
  return picture && picture->sprite() && !picture->sprite()->Empty() &&
         !picture->sprite()->IsPlaceholder();
}

/// The picture of a cell: the image on its first child.
Image* PictureOfCell(GameObject* cell) {
  return cell && cell->ChildCount() > 0 ? cell->Child(0)->GetComponent<Image>() : nullptr;
}

// Counts sprites, not images: three images that share two sprites give 2. The images must not be
// null.
size_t DistinctPictures(const std::vector<Image*>& images) {
  std::vector<const Engine::Sprite*> seen;
  for (const Image* image : images) {
    if (std::find(seen.begin(), seen.end(), image->sprite().get()) == seen.end()) {
      seen.push_back(image->sprite().get());
    }
  }
  return seen.size();
}

}  // namespace

void BoardControl::Awake() { Kit::RelayClicks(gameObject(), this, &BoardControl::BoardClick); }

void BoardControl::BoardClick() {
  GAManager::Instance()->Doctor_ShowBoard(gameObject()->Name());
  if (BoardManager* boards = BoardManager::Instance()) boards->ShowBoard(this);
}

std::vector<Image*> BoardControl::PicturesOf(GameObject* row) {
  std::vector<Image*> pictures;
  if (!row) return pictures;
  for (size_t k = 0; k < row->ChildCount(); ++k) {
    Image* picture = PictureOfCell(row->Child(k));
    if (Usable(picture)) pictures.push_back(picture);
  }
  return pictures;
}

std::vector<GameObject*> BoardControl::PlayableRows(int most) const {
  std::vector<GameObject*> playable;
  for (const Engine::Ref<GameObject>& row : rows) {
    // Rows without pictures are skipped and take no place: from rows A, an empty one and B, a
    // limit of 2 gives A and B, so score 1 asks from B.
    if (static_cast<int>(playable.size()) >= most) break;
    if (!PicturesOf(row.Get()).empty()) playable.push_back(row.Get());
  }
  return playable;
}

std::vector<Image*> BoardControl::WrongCandidates(const Image* asked) const {
  std::vector<Image*> candidates;
  for (const Engine::Ref<GameObject>& entry : listQuestion) {
    Image* image = entry ? entry->GetComponent<Image>() : nullptr;
    if (!Usable(image) || image == asked) continue;
    // A wrong option that looks like the asked picture would be a second right answer.
    if (asked && image->sprite() == asked->sprite()) continue;
    candidates.push_back(image);
  }
  return candidates;
}

// False covers a board without pictures as well as one merely short of rows or wrong options; the
// log tells which.
bool BoardControl::CheckLayout(int rowsNeeded) const {
  bool whole = true;
  const std::vector<GameObject*> playable = PlayableRows(std::max(rowsNeeded, 0));
  if (playable.empty()) {
    Engine::Log::Error(
        fmt::format("BoardControl: the board \"{}\" has no picture to ask; it is not offered",
                    gameObject()->Name()));
    return false;
  }
  if (static_cast<int>(playable.size()) < rowsNeeded) {
    whole = false;
    Engine::Log::Error(fmt::format(
        "BoardControl: the board \"{}\" has {} rows with pictures where a board asks {}; it is "
        "played with {}",
        gameObject()->Name(), playable.size(), rowsNeeded, playable.size()));
  }
  // Starts at the number wanted, so it can only fall: 5 distinct wrong pictures leave it at 3,
  // while 2 lower it to 2.
  size_t fewest = kWrongOptions;
  for (GameObject* row : playable) {
    for (const Image* picture : PicturesOf(row)) {
      fewest = std::min(fewest, DistinctPictures(WrongCandidates(picture)));
    }
  }
  if (fewest < kWrongOptions) {
    whole = false;
    Engine::Log::Error(fmt::format(
        "BoardControl: the board \"{}\" has only {} wrong pictures besides an asked one where a "
        "question shows {}; its questions show fewer options",
        gameObject()->Name(), fewest, kWrongOptions));
  }
  return whole;
}

bool BoardControl::GetQuestion() {
  DoctorManager* game = DoctorManager::Instance();
  const int rowsNeeded = game ? game->definition.rowsPerBoard : DoctorGameDefinition{}.rowsPerBoard;
  const int score = game ? game->Score() : 0;
  const std::vector<GameObject*> playable = PlayableRows(rowsNeeded);
  // The score is the row index, so 3 playable rows allow scores 0 to 2. Passing this check also
  // means the chosen row has at least one picture to draw from.
  if (score < 0 || score >= static_cast<int>(playable.size())) {
    Engine::Log::Error(fmt::format("BoardControl: the board \"{}\" has no row {} to ask from",
                                   gameObject()->Name(), score));
    return false;
  }
  const std::vector<Image*> pictures = PicturesOf(playable[static_cast<size_t>(score)]);
  Image* picture =
      pictures[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pictures.size())))];
  if (BoardManager* boards = BoardManager::Instance()) {
    boards->SetQuestion(picture->sprite());
    boards->SetQuestionPos(picture->transform());
  }

  std::vector<Image*> working = WrongCandidates(picture);
  std::vector<SpriteRef> wrong;
  while (wrong.size() < kWrongOptions && !working.empty()) {
    const size_t k =
        static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(working.size())));
    const SpriteRef taken = working[k]->sprite();
    wrong.push_back(taken);
    // Every image with the taken sprite leaves the pool, so no two wrong options look alike.
    // Sprites A, A and B give two options, and the loop ends early when the pool is empty.
    std::erase_if(working, [&](const Image* image) { return image->sprite() == taken; });
  }
  if (OptionBarController* bar = OptionBarController::Instance()) {
    bar->SetSpriteRandom(picture->sprite(), wrong);
  }
  return true;
}

// Appends each direct child and keeps what rows already holds, so a second call lists the children
// twice.
void BoardControl::GetRow() {
  GameObject* board = gameObject();
  for (size_t k = 0; k < board->ChildCount(); ++k) rows.push_back(Engine::Ref(board->Child(k)));
}

void BoardControl::StopTweens() {
  Engine::Tweens::Kill(transform());
  // The delayed call is held apart from the transform's tweens, so it needs its own kill.
  pending_.Kill();
}

void BoardControl::Schedule(float delay, std::function<void()> fn) {
  // A board has one pending call at a time; a new one replaces the old, which then does not run.
  pending_.Kill();
  pending_ = Engine::Tweens::DelayedCall(delay, std::move(fn));
}

}  // namespace Game::Scripts::Doctor
