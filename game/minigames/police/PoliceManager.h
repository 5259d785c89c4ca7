// PoliceManager: the police game (level "POLICE"), a game of hide-and-seek. Five friends hide
// behind things in the street and the park (hiding places), a row of their faces shows who is
// to be found, and a spoken line tells the child to find them. A tap on a place where a friend
// hides slides its cover away; the friend is caught (a sad little gesture, the discovery sound)
// and its face gets a tick. A tap on a place with nobody behind it does nothing. When every
// friend has been found, the finish reward opens in the police outfit.
//
// Timeline (real time for the plain waits, scaled time for the tweens): at the start the
// friends hide at once (on the next tween step), each at a place drawn at random; the spoken
// line 1.5 s in. A discovery from a tap at T: the cover slides over T..T+0.5; at T+0.5 the
// friend looks sad, the discovery sound plays and its tick grows; at T+1.5 the sound plays
// again and the next place can be tapped. After the last friend, the reward at T+2.
//
// Help for a child who is stuck (the kit's IdleHelp): after 8 s of searching without a touch
// the spoken line comes again and the faces still to be found bump; the hand pointer then taps
// at a place that still hides someone, until the next friend is found.
//
// The timings above are the defaults of PoliceGameDefinition, which a data asset may change.
//
// A friend and its place are linked by the friend's ID (set to the place's id), a friend and its
// face by the character's type. The game checks at its start that there are enough places
// (each with its own id), friends of different kinds and a face for each kind; when not, it
// says what is missing, once, and the game is won rather than left unplayable.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/police/PoliceGameDefinition.h"
#include "game/minigames/police/PoliceGameIconCharacter.h"
#include "game/minigames/police/PoliceObjectHide.h"

namespace Game::Scripts::Police {

class PoliceManager : public Engine::Behaviour {
 public:
  /// The one PoliceManager of the loaded scene (searched on first use and cached; a destroyed
  /// one counts as absent).
  static PoliceManager* Instance() { return Zenk::Common::SceneInstance<PoliceManager>::Get(); }

  // Scene data.
  /// The timings, the hidden friends' scale and the help's wait.
  PoliceGameDefinition definition;
  /// The free hiding places; the places that receive a friend leave this list at the start.
  std::vector<Engine::Ref<PoliceObjectHide>> objectHides;
  /// The friends to hide, 0 to 4, of five different kinds.
  std::vector<Engine::Ref<Anim::CharacterControl>> characters;
  /// One face per kind of friend.
  std::vector<Engine::Ref<PoliceGameIconCharacter>> icons;
  /// The discovery sound: when a friend is found, and again a second later.
  Engine::AudioClipRef discoveredSound;
  /// Kept with the scene data; no step plays it.
  Engine::AudioClipRef gotYou;
  /// The spoken line that says what to do, at the start and again with the help.
  Engine::AudioClipRef startVoice;
  /// The help for a child who waits: the line again, then the pointer on a place that hides
  /// someone.
  Engine::Ref<Kit::IdleHelp> idleHelp;

  /// Checks the scene and hides the friends on the next tween step (or, when the scene cannot
  /// hold the game, says why and wins).
  void StartGame();
  /// Hides each friend, in order, at a free place drawn at random, shrunk to the hidden scale.
  void SetCharacterPos();
  /// The cover of `place` has stopped: the friend hiding there is caught and ticked; a second
  /// later the next place can be tapped; after the last friend, the reward.
  void CheckCharacterHide(PoliceObjectHide* place);

  /// True while a discovery plays out (from the tap until a second after the cover stopped);
  /// taps on places are ignored meanwhile.
  bool IsClicked() const { return isClicked_; }
  /// Setting it means a tap was taken: no answer is awaited until it is cleared, so the help
  /// stops.
  void SetIsClicked(bool value);
  /// Friends found so far.
  int CountCharacter() const { return countCharacter_; }
  /// The places that received a friend, in the friends' order (found ones included).
  const std::vector<Engine::Ref<PoliceObjectHide>>& HidingPlaces() const { return hidden_; }
  /// True once the help of this search has started (the line again, then the pointer).
  bool IsHelping() const { return idleHelp && idleHelp->IsHelping(); }

 protected:
  void Start() override;

 private:
  /// What the scene lacks to hold the game (empty: nothing).
  std::string Missing() const;
  void SayStartLine();
  /// A second after a discovery: the sound again, and the search goes on.
  void SearchAgain();
  /// The help waits for the next tap on a place that still hides someone.
  void ArmHelp();
  /// The help's own cue: the faces still to be found bump.
  void BumpFaces();

  bool isClicked_ = false;
  int countCharacter_ = 0;
  std::vector<Engine::Ref<PoliceObjectHide>> hidden_;
};

}  // namespace Game::Scripts::Police
