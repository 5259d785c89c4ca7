// FireManFireControl: the fire phase. When the toys are done the fires flare up (the fire
// sound, each fire grows and flickers) and the spoken line asks the child to tap them. A tap on
// a fire turns the hose's nozzle towards it and sprays; half a second later the hit lands: the
// first hit shrinks the fire to a small flicker, the second puts it out (its star flies, the
// item counts). One spray at a time: a tap while the hose sprays is ignored (it still hides the
// hand pointer).
//
// The fires are armed once, when the phase starts; each keeps its own state until it goes out.
//
// Timeline of a tap at T (scaled time for the tweens, real time for the plain waits): the nozzle
// turns over T..T+0.3; the spray and its sound at T+0.3; the hit at T+0.8 and the fire shrinks
// until T+1.1, when the spray stops. After a first hit the next tap counts from T+1.1, after a
// second one from T+2.1.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/common/SceneInstance.h"
#include "game/effects/ParticleObj.h"
#include "game/minigames/fireman/FireManFire.h"
#include "game/minigames/kit/IdleHelp.h"

namespace Game::Scripts::FireMan {

class FireManFireControl : public Engine::Behaviour {
 public:
  /// The fire phase of the loaded scene (searched on first use and cached).
  static FireManFireControl* Instance() {
    return Zenk::Common::SceneInstance<FireManFireControl>::Get();
  }

  // Scene data.
  /// The fires; the first `fireCount` are the game's.
  std::vector<Engine::Ref<FireManFire>> fires;
  int fireCount = 4;
  /// The hose's nozzle, turned to each fire's SwivelAngle.
  Engine::Ref<Engine::Transform> nozzle;
  /// The water spray at the nozzle's mouth (along its +y).
  Engine::Ref<Zenk::Effect::ParticleObj> waterSpray;
  Engine::AudioClipRef spraySound;
  Engine::AudioClipRef fireSound;
  /// Spoken when the fires flare up, and again with the help.
  Engine::AudioClipRef fireVoice;
  /// The help for a child who waits: the line again, then the pointer on a burning fire.
  Engine::Ref<Kit::IdleHelp> idleHelp;
  float growSeconds = 0.8f;
  float nozzleTurnSeconds = 0.3f;
  float hitDelaySeconds = 0.5f;
  float shrinkSeconds = 0.3f;
  float hitScale = 0.7f;
  float outRestSeconds = 1.0f;

  /// Arms the fires (once): the fire sound and the line, each fire grows and flickers and takes
  /// taps. Returns how many fires there are to put out.
  int AddEventTriggerFire();
  /// A tap on `fire`.
  void ItemClick(FireManFire* fire);

  /// True while a spray is in progress (taps are ignored).
  bool Clicked() const { return clicked_; }
  bool Armed() const { return armed_; }
  /// The game's fires that still burn.
  int Burning() const;

 private:
  void Spray(FireManFire* fire);
  void Hit(FireManFire* fire);
  void StopSpray();
  void ReadyForTap();
  /// Points the help at a burning fire (none left: the help ends).
  void ArmHelp();

  bool clicked_ = false;
  bool armed_ = false;
};

}  // namespace Game::Scripts::FireMan
