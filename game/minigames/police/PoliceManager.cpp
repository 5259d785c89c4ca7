/*
 * Runs the search from hiding to reward. Start prepares the help and calls StartGame, which checks
 * the scene data before scheduling SetCharacterPos. Each uncovered place then goes through
 * CheckCharacterHide, which counts it, ticks the matching face and schedules SearchAgain to reopen
 * the search. The list hidden_, filled while hiding, supplies both the help's targets and the
 * count that ends the game.
 */
#include "game/minigames/police/PoliceManager.h"

#include <algorithm>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/minigames/kit/MiniGame.h"

namespace Game::Scripts::Police {

using Anim::CharacterControl;
using Anim::CharacterType;
using Zenk::Common::TweenManager;

namespace {

const char* NameOf(CharacterType type) {
  switch (type) {
    case CharacterType::Ruddle: return "Ruddle";
    case CharacterType::Tobbin: return "Tobbin";
    case CharacterType::Zimsy: return "Zimsy";
    case CharacterType::Gorlin: return "Gorlin";
    case CharacterType::Nuxie: return "Nuxie";
    case CharacterType::Fenwy: return "Fenwy";
  }
  return "an unknown character";
}

void Play(const Engine::AudioClipRef& clip) {
  if (clip) Own::AudioManager::Ins()->PlayCustomAudio(clip);
}

}  // namespace

void PoliceManager::Start() {
  Kit::RefreshBanner();
  // The wait, prompt and cue must be in place before SetCharacterPos arms the help.
  if (Kit::IdleHelp* help = idleHelp.Get()) {
    help->waitSeconds = definition.helpSeconds;
    help->prompt = startVoice;
    help->onHelp = Engine::Bind(this, &PoliceManager::BumpFaces);
  }
  StartGame();
}

// Gathers every fault instead of stopping at the first, so one log line names them all. Null
// entries are skipped, not dereferenced.
std::string PoliceManager::Missing() const {
  std::vector<std::string> faults;
  std::set<int> ids;
  // Places are counted by distinct id because an id links one friend to one place: ids 1, 2, 3, 3,
  // 3 make only three usable places, too few for five friends.
  for (const auto& place : objectHides) {
    if (place) ids.insert(place->ID());
  }
  size_t friends = 0;
  std::set<CharacterType> kinds;
  for (const auto& character : characters) {
    if (!character) continue;
    ++friends;
    // The second member is false when the kind was already in the set. Faces are found by kind, so
    // two alike would share one face.
    if (!kinds.insert(character->Type()).second) {
      faults.push_back(fmt::format("two friends are both {}", NameOf(character->Type())));
    }
  }
  if (friends == 0) faults.push_back("no friends to hide");
  if (friends < characters.size()) {
    faults.push_back(fmt::format("{} of the {} friends are missing", characters.size() - friends,
                                 characters.size()));
  }
  if (ids.size() < friends) {
    faults.push_back(fmt::format("{} hiding places with an id of their own for {} friends",
                                 ids.size(), friends));
  }
  for (CharacterType kind : kinds) {
    const bool hasFace = std::any_of(icons.begin(), icons.end(), [kind](const auto& icon) {
      return icon && icon->Type() == kind;
    });
    if (!hasFace) faults.push_back(fmt::format("no face for {}", NameOf(kind)));
  }
  std::string joined;
  for (const std::string& fault : faults) joined += (joined.empty() ? "" : "; ") + fault;
  return joined;
}

void PoliceManager::StartGame() {
  if (const std::string missing = Missing(); !missing.empty()) {
    Engine::Log::Error(fmt::format(
        "PoliceManager: the scene cannot hold the game ({}); it is won at once so that the "
        "child is not left stuck",
        missing));
    Kit::WinGame(CharacterControl::SkinAnim::Police, "PoliceManager");
    return;
  }
  // The hiding runs from the sequence, so hidden_ is still empty when StartGame returns.
  Engine::Sequence s = Engine::Tweens::NewSequence();
  s.AppendCallback(Engine::Bind(this, &PoliceManager::SetCharacterPos));
  s.SetTarget(this);
  TweenManager::Instance()->TweenDelay(definition.promptDelaySeconds,
                                       Engine::Bind(this, &PoliceManager::SayStartLine), true);
}

void PoliceManager::SayStartLine() { Play(startVoice); }

void PoliceManager::SetCharacterPos() {
  std::set<int> taken;
  for (const auto& ref : characters) {
    CharacterControl* character = ref.Get();
    if (!character) continue;
    // The free places whose id no friend has yet.
    std::vector<size_t> free;
    // Rebuilt for each friend, because the erase below shifts the indices and taken grows.
    for (size_t k = 0; k < objectHides.size(); ++k) {
      if (objectHides[k] && !taken.count(objectHides[k]->ID())) free.push_back(k);
    }
    if (free.empty()) break;  // checked at the start; nothing more can hide
    // The draw picks a position in free, which holds indices into objectHides: with free = {1, 3,
    // 4}, a draw of 2 gives k = 4.
    const size_t k =
        free[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(free.size())))];
    PoliceObjectHide* place = objectHides[k].Get();
    const Engine::Transform* at = place->CharacterHidePos();
    character->SetCharacterPos(at ? at->Position() : place->transform()->Position());
    character->SetScaleCharacter(definition.hiddenScale);
    place->CharacterHide(character);
    taken.insert(place->ID());
    hidden_.push_back(Engine::Ref(place));
    objectHides.erase(objectHides.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // Comes after the loop because ArmHelp looks for its target in hidden_.
  ArmHelp();
}

void PoliceManager::SetIsClicked(bool value) {
  isClicked_ = value;
  // Only true touches the help; clearing the flag here does not arm it again, which SearchAgain
  // does itself.
  if (value && idleHelp) idleHelp->Disarm();
}

void PoliceManager::CheckCharacterHide(PoliceObjectHide* place) {
  if (!place) return;
  // Counted before the friend is looked up, so a place without a match still moves the game
  // towards its end. Each place must be reported once, as a repeat would count twice.
  ++countCharacter_;
  CharacterControl* found = nullptr;
  for (const auto& character : characters) {
    if (character && character->ID() == place->ID()) {
      found = character.Get();
      break;
    }
  }
  PoliceGameIconCharacter* face = nullptr;
  for (const auto& icon : icons) {
    if (found && icon && icon->Type() == found->Type()) {
      face = icon.Get();
      break;
    }
  }
  if (found) found->AnimSad();
  Play(discoveredSound);
  // Also scheduled after the last friend: with the default timings SearchAgain runs at 1.0 s and
  // the reward follows at 1.5 s.
  TweenManager::Instance()->TweenDelay(definition.nextSearchSeconds,
                                       Engine::Bind(this, &PoliceManager::SearchAgain), true);
  if (face) face->CheckCharacterType();
  // Compared with the places actually filled, not with characters, so a friend that was never
  // hidden cannot hold back the reward.
  if (countCharacter_ == static_cast<int>(hidden_.size())) {
    TweenManager::Instance()->TweenDelay(
        definition.winDelaySeconds,
        Engine::Bind(this,
                     [](PoliceManager*) {
                       Kit::WinGame(CharacterControl::SkinAnim::Police, "PoliceManager");
                     }),
        true);
  }
}

void PoliceManager::SearchAgain() {
  Play(discoveredSound);
  isClicked_ = false;
  ArmHelp();
}

void PoliceManager::ArmHelp() {
  Kit::IdleHelp* help = idleHelp.Get();
  if (!help) return;
  // Takes the first place still occupied, so hints follow the order in which the friends were
  // hidden. When none is left, nothing is armed.
  for (const auto& place : hidden_) {
    if (place && place->HaveCharacter()) {
      help->Arm(place->helpPoint ? place->helpPoint.Get() : place->gameObject());
      return;
    }
  }
}

void PoliceManager::BumpFaces() {
  for (const auto& icon : icons) {
    if (icon && !icon->IsTicked()) TweenManager::Instance()->ScaleConfirm(icon->transform());
  }
}

}  // namespace Game::Scripts::Police
