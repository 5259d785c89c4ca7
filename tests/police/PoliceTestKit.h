// Police game tests: the real content on the headless backend (1920x1080 unless told, fixed
// 1/60 s step), "Gameplay" opened on the police job, with helpers that find the hiding places,
// their covers, the friends and their ticks by their automation names.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"
#include "game/minigames/police/PoliceManager.h"
#include "support/MiniGameTestKit.h"

namespace TestSupport {

class PoliceWorldTest : public MiniGameTest {
 protected:
  using CharacterControl = Game::Scripts::Anim::CharacterControl;
  using PoliceManager = Game::Scripts::Police::PoliceManager;
  using PoliceObjectHide = Game::Scripts::Police::PoliceObjectHide;
  static constexpr int kPlaces = 8;
  static constexpr int kFriends = 5;

  /// Opens "Gameplay" on the police level and steps until the friends have hidden.
  void OpenGame() {
    ASSERT_TRUE(OpenJob("police", [] { return Hidden(); }));
    game = PoliceManager::Instance();
  }
  /// True once the game is there and every friend has hidden.
  static bool Hidden() {
    PoliceManager* g = PoliceManager::Instance();
    return g && g->HidingPlaces().size() == static_cast<size_t>(kFriends);
  }

  static std::string Name(const char* prefix, int k) { return prefix + std::to_string(k); }
  PoliceObjectHide* Place(int k) {
    Engine::GameObject* go = Find(Name("HidePlace_", k));
    return go ? go->GetComponent<PoliceObjectHide>() : nullptr;
  }
  Engine::GameObject* Cover(int k) { return Find(Name("HideCover_", k)); }
  CharacterControl* Suspect(int k) {
    Engine::GameObject* go = Find(Name("Suspect_", k));
    return go ? go->GetComponent<CharacterControl>() : nullptr;
  }
  Engine::GameObject* SuspectTick(int k) { return Find(Name("SuspectTick_", k)); }
  float TickScale(int k) { return SuspectTick(k)->transform()->LocalScale().x; }

  /// The places that hide a friend now, and those that hide nobody (searched ones included).
  std::vector<int> Occupied() {
    std::vector<int> out;
    for (int k = 0; k < kPlaces; ++k) {
      if (Place(k)->HaveCharacter()) out.push_back(k);
    }
    return out;
  }
  std::vector<int> Empty() {
    std::vector<int> out;
    for (int k = 0; k < kPlaces; ++k) {
      if (!Place(k)->HaveCharacter()) out.push_back(k);
    }
    return out;
  }
  /// The friend hiding at (or found at) place k: the one whose ID is the place's id.
  CharacterControl* FriendAt(int k) {
    for (int f = 0; f < kFriends; ++f) {
      if (Suspect(f)->ID() == Place(k)->ID() && Suspect(f)->Character()->ActiveSelf()) {
        return Suspect(f);
      }
    }
    return nullptr;
  }
  int FriendIndex(CharacterControl* c) {
    for (int f = 0; f < kFriends; ++f) {
      if (Suspect(f) == c) return f;
    }
    return -1;
  }
  /// The cover's world position.
  Engine::Vec3 CoverAt(int k) { return Cover(k)->transform()->Position(); }
  /// True when the cover of place k rests where the place has it at the start.
  bool CoverHome(int k) {
    const Engine::Vec3 d = CoverAt(k) - Place(k)->transform()->Position();
    return std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f;
  }
  bool CoverAtEnd(int k) {
    const Engine::Vec3 d = CoverAt(k) - Place(k)->endPos->Position();
    return std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f;
  }
  static std::string Anim(CharacterControl* c) {
    return c->animControl->Controller()->CurrentAnim();
  }
  static std::string Skin(CharacterControl* c) {
    return c->animControl->Controller()->Skeleton()->SkinName();
  }
  int Found() { return audio->PlayCount("found"); }

  PoliceManager* game = nullptr;
};

}  // namespace TestSupport
