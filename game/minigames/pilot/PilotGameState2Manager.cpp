#include "game/minigames/pilot/PilotGameState2Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/minigames/pilot/PilotGameChairControl.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameOtherCharacter.h"
#include "game/minigames/pilot/PilotGameQuestion.h"

namespace Game::Scripts::Pilot {

using Anim::CharacterControl;

void PilotGameState2Manager::Start() {
  // The pilot's group walks over the passengers, so it hangs outside the cabin's own tree and
  // comes with it.
  if (PilotGameOtherCharacter* crew = otherCharacter.Get()) crew->gameObject()->SetActive(true);
  if (auto* group = PilotGameCustomerGroupControl::Instance()) group->ReloadListCustomer();
  RandomMap();
}

void PilotGameState2Manager::RandomMap() {
  if (ended_) return;
  StopHelp();
  PilotGameOtherCharacter* crew = otherCharacter.Get();
  if (crew) crew->HideQuestionWF();
  std::erase(spriteQuestion, nullptr);
  if (spriteQuestion.empty()) {
    // Every chosen destination is among the announcements, so this cannot happen with sound
    // data; with broken data the child is not left waiting for an announcement that never comes.
    ended_ = true;
    Engine::Log::Error(
        "PilotGameState2Manager: no destination is left to announce while passengers still "
        "sit; the game ends with the reward");
    Kit::WinGame(CharacterControl::SkinAnim::TrainDriver, "PilotGameState2Manager");
    return;
  }
  Own::AudioManager::Ins()->PlayCustomAudio(horn);
  const int k = Engine::Random::Range(0, static_cast<int>(spriteQuestion.size()));
  currentQuestion_ = spriteQuestion[static_cast<size_t>(k)];
  spriteQuestion.erase(spriteQuestion.begin() + k);  // announced at most once
  if (crew) {
    crew->MoveCharacter(currentQuestion_);
  } else {
    Engine::Log::Error("PilotGameState2Manager: no pilot's group to announce the destination");
  }
}

void PilotGameState2Manager::SetUpChair(PilotGameCustomer* customer) {
  if (!customer) return;
  customer->CharacterSitIdle();
  PilotGameChairControl* seats = chairControl.Get();
  if (!seats) {
    Engine::Log::Error("PilotGameState2Manager: no seats in the cabin");
    return;
  }
  customer->SetCharacterPos(seats->FindPosChair(customer));
}

void PilotGameState2Manager::AwaitAnswer() {
  Kit::IdleHelp* help = idleHelp.Get();
  PilotGameOtherCharacter* crew = otherCharacter.Get();
  if (!help || (crew && crew->IsCrossing())) return;  // the help waits for the announcement
  PilotGameQuestion* target = nullptr;
  if (auto* group = PilotGameCustomerGroupControl::Instance()) {
    for (const auto& c : group->customers) {
      if (c && !c->IsClicked() && c->question && c->QuestionMap() == currentQuestion_) {
        target = c->question.Get();
        break;
      }
    }
  }
  if (!target) {
    help->Disarm();  // the one bound for it is on its way out
    return;
  }
  help->prompt = announceVoice;
  help->onHelp = Engine::Bind(this, &PilotGameState2Manager::BumpAnnouncement);
  help->Arm(target->gameObject());
}

void PilotGameState2Manager::Announced(const Engine::SpriteRef& sp) {
  PilotGameOtherCharacter* crew = otherCharacter.Get();
  if (ended_ || sp != currentQuestion_ || (crew && crew->IsCrossing())) return;  // replaced
  Own::AudioManager::Ins()->PlayCustomAudio(announceVoice);
}

void PilotGameState2Manager::StopHelp() {
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
}

void PilotGameState2Manager::BumpAnnouncement() {
  PilotGameOtherCharacter* crew = otherCharacter.Get();
  CharacterControl* pilot = crew ? crew->pilotCharacter.Get() : nullptr;
  if (pilot && pilot->question) {
    Zenk::Common::TweenManager::Instance()->ScaleConfirm(pilot->question->transform());
  }
}

}  // namespace Game::Scripts::Pilot
