// Pilot game tests: the real content on the headless backend (1920x1080, fixed 1/60 s step),
// "Gameplay" opened on the pilot's job, with helpers that find the counter's and the cabin's
// parts by their names and play a customer through the counter by taps at screen positions.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "game/characters/CharacterControl.h"
#include "game/minigames/pilot/PilotGameBtnMap.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameMapControl.h"
#include "game/minigames/pilot/PilotGameMaster.h"
#include "game/minigames/pilot/PilotGameOptionMoney.h"
#include "game/minigames/pilot/PilotGameOtherCharacter.h"
#include "game/minigames/pilot/PilotGameQuestion.h"
#include "game/minigames/pilot/PilotGameState1Manager.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"
#include "support/MiniGameTestKit.h"

namespace TestSupport {

class PilotWorldTest : public MiniGameTest {
 protected:
  using CharacterControl = Game::Scripts::Anim::CharacterControl;
  using PilotGameMaster = Game::Scripts::Pilot::PilotGameMaster;
  using PilotGameCustomer = Game::Scripts::Pilot::PilotGameCustomer;
  using PilotGameState1Manager = Game::Scripts::Pilot::PilotGameState1Manager;
  using PilotGameState2Manager = Game::Scripts::Pilot::PilotGameState2Manager;
  using PilotGameMapControl = Game::Scripts::Pilot::PilotGameMapControl;
  using PilotGameOptionMoney = Game::Scripts::Pilot::PilotGameOptionMoney;
  using PilotGameCustomerGroupControl = Game::Scripts::Pilot::PilotGameCustomerGroupControl;
  using PilotGameOtherCharacter = Game::Scripts::Pilot::PilotGameOtherCharacter;

  /// Opens "Gameplay" on the pilot's level and steps until the game is there.
  void OpenGame() {
    ASSERT_TRUE(OpenJob("pilot", [] { return PilotGameMaster::Instance() != nullptr; }));
    game = PilotGameMaster::Instance();
  }

  PilotGameState1Manager* Counter() const { return game->state1.Get(); }
  PilotGameState2Manager* Cabin() const { return game->state2.Get(); }
  PilotGameMapControl* Menu() const { return PilotGameMapControl::Instance(); }
  PilotGameOptionMoney* Bar() const { return PilotGameOptionMoney::Instance(); }
  PilotGameCustomerGroupControl* Group() const { return PilotGameCustomerGroupControl::Instance(); }
  PilotGameOtherCharacter* Crew() const { return Cabin()->otherCharacter.Get(); }
  CharacterControl* Pilot() const { return Crew()->pilotCharacter.Get(); }

  PilotGameCustomer* Customer(int k) {
    Engine::GameObject* go = Find("Customer_" + std::to_string(k));
    return go ? go->GetComponent<PilotGameCustomer>() : nullptr;
  }
  CharacterControl* Character(int k) { return Customer(k)->characterControl.Get(); }
  /// The customer at the counter now, as the index of its name (-1: none).
  int AtCounter() {
    for (int k = 0; k < 3; ++k) {
      if (Counter()->CurrentCustomer() == Customer(k)) return k;
    }
    return -1;
  }
  static std::string Anim(CharacterControl* c) {
    return c->animControl->Controller()->CurrentAnim();
  }
  static std::string Skin(CharacterControl* c) {
    return c->animControl->Controller()->Skeleton()->SkinName();
  }
  static float Facing(CharacterControl* c) { return c->Character()->transform()->LocalScale().x; }
  static Engine::Vec3 Feet(CharacterControl* c) { return c->Character()->transform()->Position(); }
  static std::string NoteName(int k) { return "MoneyNote_" + std::to_string(k); }
  static std::string Button(int k) { return "BtnMap_0" + std::to_string(k); }
  static std::string Passenger(int k) { return "Passenger_" + std::to_string(k); }
  Engine::Image* Note(int k) { return Bar()->Slot(k); }
  float NoteScale(int k) { return Note(k)->transform()->LocalScale().x; }
  int RightNote() { return Bar()->CorrectSlot(); }
  int WrongNote(int skip = 0) {
    for (int k = 0, seen = 0; k < 3; ++k) {
      if (k != RightNote() && seen++ == skip) return k;
    }
    return -1;
  }
  Engine::Image* Announcement() { return Find("PilotAnnouncement")->GetComponent<Engine::Image>(); }
  float PilotBubbleScale() { return Pilot()->thoughtBubble->transform()->LocalScale().x; }
  static Engine::SpriteRef Sign(const std::string& word) {
    return Engine::Sprites::Get("PilotSign_" + word);
  }
  static Engine::SpriteRef Map(const std::string& word) {
    return Engine::Sprites::Get("PilotMap_" + word);
  }
  /// The index of the destination button showing `word` (-1: none).
  int ButtonOf(const std::string& word) {
    for (int k = 0; k < 8; ++k) {
      Engine::GameObject* go = Find(Button(k));
      if (!go) break;
      auto* button = go->GetComponent<Game::Scripts::Pilot::PilotGameBtnMap>();
      if (button && button->mapSprite == Map(word)) return k;
    }
    return -1;
  }

  /// Steps until the map menu takes a tap; the time, or -1.
  double WaitForMenu(double seconds = 10) {
    if (RunUntil([&] { return Menu() && !Menu()->IsClicked(); }, seconds) < 0) return -1;
    return Engine::Time::UnscaledNow();
  }
  /// Steps until the money bar is open and its three notes have popped in.
  void WaitForNotes() {
    ASSERT_GE(RunUntil(
                  [&] {
                    return Bar() && Bar()->transform()->LocalScale().x == 1.0f &&
                           RightNote() >= 1 && NoteScale(0) == 1.0f && NoteScale(1) == 1.0f &&
                           NoteScale(2) == 1.0f;
                  },
                  8),
              0);
  }
  /// The customer at the counter picks the destination `word` and pays with the right note as
  /// soon as the notes are in; the note's tap time.
  double Serve(const std::string& word) {
    EXPECT_GE(WaitForMenu(), 0) << "the map menu never came in";
    EXPECT_TRUE(TapObject(Button(ButtonOf(word))));
    WaitForNotes();
    EXPECT_TRUE(TapObject(NoteName(RightNote())));
    return Engine::Time::UnscaledNow();
  }
  /// Serves the three customers with `words`, in the order they come, and steps until the
  /// cabin has begun. Before it begins, the announcements left to draw are set to `signs`
  /// (none: every destination's, as the template has them).
  void ServeAll(const std::array<std::string, 3>& words,
                const std::vector<std::string>& signs = {}) {
    for (const std::string& word : words) Serve(word);
    if (!signs.empty()) {
      Cabin()->spriteQuestion.clear();
      for (const std::string& s : signs) Cabin()->spriteQuestion.push_back(Sign(s));
    }
    ASSERT_GE(RunUntil([&] { return Cabin()->CurrentQuestion() != nullptr; }, 10), 0);
  }
  /// The passenger (customer index) bound for `word`, skipping `skip` of them (-1: none).
  int BoundFor(const std::string& word, int skip = 0) {
    for (int k = 0, seen = 0; k < 3; ++k) {
      if (Customer(k)->QuestionMap() == Sign(word) && seen++ == skip) return k;
    }
    return -1;
  }
  /// Steps until the pilot has arrived and shows `sp`; the time, or -1.
  double WaitForAnnouncement(const Engine::SpriteRef& sp, double seconds = 12) {
    if (RunUntil(
            [&] {
              return !Crew()->IsCrossing() && Announcement()->sprite() == sp &&
                     PilotBubbleScale() > 1.4f;
            },
            seconds) < 0) {
      return -1;
    }
    return Engine::Time::UnscaledNow();
  }

  PilotGameMaster* game = nullptr;
};

}  // namespace TestSupport
