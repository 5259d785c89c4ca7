// IdleHelp: help for a child who is stuck. While a game waits for an answer (Arm), real time
// without a touch is counted; any touch starts the count over. After `waitSeconds` the prompt
// is spoken again, the game's own cue runs (`onHelp`: a bump of the thing asked about), and the
// hand pointer starts at the target the game named: a tap on it, or a drag from one object to
// another. The pointer then keeps its own rhythm (it waits a little more, hides on a touch and
// comes back after a while) until the game ends the help (Disarm: the right answer, or the
// game going away). Help comes at most once per Arm, so a child who answers quickly never
// sees it.
#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/guidance/TutorialManager.h"

namespace Game::Scripts::Kit {

class IdleHelp : public Engine::Behaviour {
 public:
  // Scene data.
  /// Real seconds of waiting for an answer without a touch before the help starts.
  float waitSeconds = 8.0f;
  /// Spoken again when the help starts (none: nothing is said).
  Engine::AudioClipRef prompt;
  /// The game's own cue when the help starts, after the prompt. Reach the game through a weak
  /// binding (Engine::Bind): the help may outlive what the cue touches.
  std::function<void()> onHelp;

  /// An answer is awaited from now: the count starts at 0, and when it runs out the hand taps
  /// at `target` (followed while it moves). A null target gives the prompt and the cue only.
  void Arm(Engine::GameObject* target);
  /// The same with a drag: the hand slides from `from` to `to` (their places when it starts).
  void ArmDrag(Engine::GameObject* from, Engine::GameObject* to);
  /// No answer is awaited any more: the count stops and a shown hand goes.
  void Disarm();

  /// True from Arm until Disarm.
  bool IsArmed() const { return armed_; }
  /// True once the help of the last Arm has started (until the next Arm).
  bool IsHelping() const { return helping_; }
  /// Real seconds counted since the last touch (0 when not armed).
  double IdleSeconds() const { return idle_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Begin(Engine::GameObject* target, Engine::GameObject* to);
  void Help();

  bool armed_ = false;
  /// Counts Arm calls, so a cue that arms again is seen.
  unsigned arms_ = 0;
  bool helping_ = false;
  double idle_ = 0;
  Engine::Ref<Engine::GameObject> target_;
  Engine::Ref<Engine::GameObject> to_;  // set for a drag
  /// The pointer overlay while this help runs.
  Engine::Ref<Zenk::Tutorial::TutorialManager> pointer_;
};

}  // namespace Game::Scripts::Kit
