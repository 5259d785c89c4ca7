// FireManManager: the firefighter game (level "FIREMAN"). Toys jump one at a time from the
// windows of a burning house; the child moves a pair of firefighters holding a rescue sheet
// under them (dragging the pair, or tapping the ground where it should run). A toy that lands
// on the sheet is caught: it jumps onto the fire engine and a star flies into the star bar. A
// toy that is not caught lands on the ground and vanishes, and the next toy comes at once.
// After four toys the fires flare up in four windows (FireManFireControl); each takes two taps
// of the hose. Each fire put out earns a star too. After the eighth item (four toys, caught or
// not, and four fires) the pair claps and three seconds later the reward opens in the
// firefighter outfit. Nothing can be lost: a game where every toy is missed ends the same way.
//
// Timeline: 1 s in, the pair runs in to the hint's start over 2 s and "Catch the toys!" is
// spoken; the first drag (or ground tap) starts the toys 1 s later. A toy grows for 0.5 s,
// then jumps for 1.5 s. A catch at T: the toy jumps to the drop-off until T+1; its star at
// T+1.5 flies until T+2.5; the next toy at T+2.8. A miss at T: the toy shrinks until T+0.5 and
// the next toy comes then.
//
// Help for a child who is stuck (the kit's IdleHelp): before the first drag, after 8 s without a
// touch the line again and the hand drags the pair; in the fire phase the hand taps a fire that
// still burns.
//
// The timings above are the defaults of FireManGameDefinition, which a data asset may change.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/fireman/FireManColliderControl.h"
#include "game/minigames/fireman/FireManDoubleCharacterDrag.h"
#include "game/minigames/fireman/FireManFireControl.h"
#include "game/minigames/fireman/FireManGameDefinition.h"
#include "game/minigames/fireman/FireManListToy.h"
#include "game/minigames/fireman/FireManStarBar.h"
#include "game/minigames/kit/IdleHelp.h"

namespace Game::Scripts::FireMan {

class FireManManager : public Engine::Behaviour {
 public:
  /// The one FireManManager of the loaded scene (searched on first use and cached; a destroyed
  /// one counts as absent).
  static FireManManager* Instance() { return Zenk::Common::SceneInstance<FireManManager>::Get(); }

  // Scene data.
  FireManGameDefinition definition;
  Engine::Ref<FireManFireControl> fireControl;
  Engine::Ref<FireManStarBar> starBar;
  Engine::Ref<FireManListToy> toys;
  /// The catching trigger (the pair's sheet).
  Engine::Ref<FireManColliderControl> collider;
  /// The drop-off point caught toys jump to.
  Engine::Ref<Engine::Transform> endPos;
  /// The one flying star, reused for every award.
  Engine::Ref<Engine::Image> star;
  Engine::Ref<FireManDoubleCharacterDrag> character;
  /// The drag hint's start and end; the pair runs in to the start's x.
  Engine::Ref<Engine::Transform> startPosTutorial;
  Engine::Ref<Engine::Transform> endPosTutorial;
  Engine::Ref<Kit::IdleHelp> idleHelp;
  /// "Catch the toys!": spoken as the pair runs in, and again with the help.
  Engine::AudioClipRef startVoice;

  /// The toys begin (once): the hint goes and the first toy comes out.
  void StartGame();
  /// The next toy; when none is left (logged) it counts as missed, so the game goes on.
  void GetItem();
  /// A trigger body ran into the sheet: a toy is caught.
  void CheckCollider(Engine::Collider2D& col);
  /// A toy landed on the ground.
  void MissToy(FireManToy* toy);
  /// The flying star is shown at scale 0, unturned.
  void SetUpStar();
  /// A fire went out at `pos`: its star flies.
  void HideFire(Engine::Transform* pos);
  /// One more item resolved (a missed toy, a fire out): reported, and after the last one the
  /// pair claps and the reward follows.
  void AddCountItem();
  /// The next toy or the fires, after a short pause.
  void CheckScore();
  /// Arms the fires (once). Fires the scene lacks are logged and count as put out.
  void AddListenerFire();

  /// Items resolved so far (toys caught or missed, fires put out).
  int TotalItem() const { return totalItem_; }
  /// Stars awarded so far.
  int Stars() const { return countStar_ + 1; }
  bool Started() const { return started_; }
  /// True once the eighth item is in (the reward follows).
  bool Done() const { return totalItem_ >= ItemCount(); }
  int ItemCount() const { return definition.toyCount + definition.fireCount; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WalkIn();
  void Caught(FireManToy* toy);
  void AwardCatch(FireManToy* toy);

  int countStar_ = -1;
  int totalItem_ = 0;
  bool started_ = false;
  Engine::EventHandle triggerHandle_;
};

}  // namespace Game::Scripts::FireMan
