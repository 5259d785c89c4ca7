// PilotGameState2Manager: the cabin. The passengers sit in the seats their tickets name, each
// thinking of its destination's map. A horn sounds and the pilot's group walks in; at the
// front the pilot shows a destination's announcement picture ("Who is going here?"). The child
// taps the passengers bound for it (a tap counts from the start of the crossing); when none is
// left for it, a new destination is drawn and the group walks in again. A destination is
// announced at most once; when the last passenger has left, the reward opens.
//
// Data that breaks the game's rule (every chosen destination among the announcements) would
// leave nothing to announce while passengers still sit: that is logged once and the game ends
// with the reward.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"

namespace Game::Scripts::Pilot {

class PilotGameChairControl;
class PilotGameCustomer;
class PilotGameOtherCharacter;

class PilotGameState2Manager : public Engine::Behaviour {
 public:
  /// The one cabin of the loaded scene; found only once the cabin's object is active.
  static PilotGameState2Manager* Instance() {
    return Zenk::Common::SceneInstance<PilotGameState2Manager>::Get();
  }

  // Scene data.
  Engine::Ref<PilotGameChairControl> chairControl;
  Engine::Ref<PilotGameOtherCharacter> otherCharacter;
  /// The announcement pictures not yet drawn (every destination's, to begin with).
  std::vector<Engine::SpriteRef> spriteQuestion;
  /// The horn at the start of each crossing.
  Engine::AudioClipRef horn;
  /// "Who is going here?", when the pilot shows a destination someone is bound for.
  Engine::AudioClipRef announceVoice;
  Engine::Ref<Kit::IdleHelp> idleHelp;

  /// Draws a destination not yet announced and sends the pilot's group to announce it; taps
  /// are judged against it from now on.
  void RandomMap();
  /// Seats `customer` in its ticket's seat.
  void SetUpChair(PilotGameCustomer* customer);
  /// The destination being judged (null before the first).
  const Engine::SpriteRef& CurrentQuestion() const { return currentQuestion_; }

  /// A passenger still seated is bound for the current destination: once the pilot shows it,
  /// the help waits with that passenger as its target.
  void AwaitAnswer();
  /// The pilot has shown `sp`: the spoken line, when it is still the one judged.
  void Announced(const Engine::SpriteRef& sp);
  /// A passenger was tapped right: the help stops.
  void StopHelp();

 protected:
  void Start() override;

 private:
  /// The help's cue: the announcement bumps.
  void BumpAnnouncement();

  Engine::SpriteRef currentQuestion_;
  bool ended_ = false;
};

}  // namespace Game::Scripts::Pilot
