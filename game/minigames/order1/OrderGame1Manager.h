// OrderGame1Manager: order game 1 (level "ORDER1"), the shop's shopping list. The shopper
// pushes a cart in and an order card shows four wanted items ("Let's find these!"). The card's
// button (a cart) closes it and opens a shelf of sixteen items; the child taps the four wanted
// ones, each ticked, shrunk away and put in the cart (a wrong one shakes with the fail sound,
// not counted). Then the shopper pushes the cart on, a fade, and the placing phase: a second
// shelf shows the four items as black silhouettes among twelve others ("Put them in their
// places!"), and the child drags (or taps, then taps the place) each item onto its silhouette.
// The fourth placed item ends the game: the interstitial, then the gameplay screen again on
// "ORDER2" (order game 2) once the advert has closed, at once when none shows. No finish
// reward is opened here; order game 2 opens it.
//
// Timeline (real time for the plain waits, scaled time for the tweens): 1 s the walk in and
// the card (0.5 s OutBack). The button: card shrinks 0.5 s, shelf grows 0.5 s. A right tap at
// T: tick T..T+0.3, the item shrinks from T+0.5 to T+0.9 and goes in the cart. Fourth item
// shrunk at S: S+2 the walk to the middle (2 s), S+4 the fade (0.5 s in, 0.1 s held, 0.5 s
// out). The fourth placement at P: P+1.5 the advert and order game 2.
//
// Help for a child who is stuck (the kit's IdleHelp, 8 s without a touch): the card's or the
// shelf's line again, then the hand pointer on the button, on a wanted item, or along the
// drag of an item to its silhouette. The timings are the defaults of OrderGame1Definition.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/CollectedRow.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/kit/TickRow.h"
#include "game/minigames/order1/OrderGame1Definition.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1OrderControl;
class OrderGame1ShelvesControl;
class OrderGame1ShelvesState2Control;
class OrderGame1State2;

class OrderGame1Manager : public Engine::Behaviour {
 public:
  /// Items on the first shelf, wanted items, other items on the second shelf.
  static constexpr int kShelfItems = 16;
  static constexpr int kWanted = 4;
  static constexpr int kOtherItems = 12;

  /// The one OrderGame1Manager of the loaded scene (searched on first use and cached; a
  /// destroyed one counts as absent).
  static OrderGame1Manager* Instance() {
    return Zenk::Common::SceneInstance<OrderGame1Manager>::Get();
  }

  // Scene data.
  /// The timings and the help's wait (the pool comes in `allSprites`).
  OrderGame1Definition definition;
  /// Everything of the shelf phase.
  Engine::Ref<Engine::GameObject> state1;
  /// The placing phase's root.
  Engine::Ref<OrderGame1State2> state2;
  /// The fade between the phases.
  Engine::Ref<Kit::PhaseSwitch> phaseSwitch;
  /// The shopper, with its start, end and middle markers.
  Engine::Ref<Anim::CharacterControl> characterControl;
  Engine::Ref<OrderGame1OrderControl> orderControl;
  Engine::Ref<OrderGame1ShelvesControl> shelvesControl;
  Engine::Ref<OrderGame1ShelvesState2Control> shelvesControlState2;
  /// The item pool; empty entries and repeats are never dealt. Items leave it as they are dealt.
  std::vector<Engine::SpriteRef> allSprites;
  /// The collected items (in the cart), filled in the order they are picked.
  Engine::Ref<Kit::CollectedRow> itemCollect;
  /// The shopping list beside the shelf, each wanted item ticked once picked.
  Engine::Ref<Kit::TickRow> shoppingList;
  /// The check mark put on a picked item, drawn by its fill amount.
  Engine::Ref<Engine::Image> tick;
  Engine::Ref<Kit::IdleHelp> idleHelp;
  /// "Let's find these!", when the card shows.
  Engine::AudioClipRef findVoice;
  /// "Put them in their places!", when the placing phase shows.
  Engine::AudioClipRef placeVoice;

  /// The game's start: the shopper's walk in, the deal and the card.
  void StartGame();
  /// Deals the first shelf's items and the second shelf's other items from the pool.
  void TakeSprite();
  /// Deals everything: the shelves, the wanted items, the card and the placing phase.
  void SetUpSprite();
  /// Closes the card and opens the shelf (the card's button).
  void ShowShelves();
  /// A tapped shelf item: right (wanted, not yet picked), wrong, or ignored (while a right one
  /// is collected, or before the shelf is open).
  void CheckItem(Engine::Image* item);
  /// Collects the picked `item`: it shrinks away into the cart.
  void RemoveItem(Engine::GameObject* item);
  /// Fills the tick in at the world point `pos`.
  void ShowTick(Engine::Vec3 pos);
  /// Empties the tick.
  void HideTick();
  /// The change to the placing phase: the walk to the middle, then the fade.
  void NextState();
  /// One item placed; the last one ends the game.
  void AddScore();

  // Read-only state.
  const std::vector<Engine::SpriteRef>& ActiveSprites() const { return activeSprites_; }
  const std::vector<Engine::SpriteRef>& ActiveSpritesState2() const { return activeSpritesState2_; }
  const std::vector<Engine::SpriteRef>& CorrectSprites() const { return correctSprites_; }
  int Score() const { return score_; }
  int CountItem() const { return countItem_; }
  bool IsClicked() const { return isClicked_; }
  bool IsShelfOpen() const { return shelfOpen_; }
  bool IsPlacing() const { return placing_; }
  /// True from the last placement on (the way to order game 2 has begun).
  bool IsFinished() const { return finished_; }
  bool IsHelping() const { return idleHelp && idleHelp->IsHelping(); }
  /// The first-shelf slot showing `picture` (null: none).
  Engine::Image* ShelfSlotOf(const Engine::SpriteRef& picture) const;

 protected:
  void Start() override;

 private:
  void Right(Engine::Image* item);
  void Wrong(Engine::Image* item);
  /// Under the full mask: the first shelf goes, the placing phase comes.
  void SwapPhases();
  /// The mask has cleared: the line, the hint.
  void PlacingShown();
  /// The help waits for the card's button, the next wanted item or the next placement.
  void ArmCardHelp();
  void ArmShelfHelp();
  void ArmPlaceHelp();
  /// The interstitial, then order game 2.
  void Finish();
  /// The different, usable pictures of the pool.
  std::vector<Engine::SpriteRef> WorkingList() const;

  std::vector<Engine::SpriteRef> activeSprites_;
  std::vector<Engine::SpriteRef> activeSpritesState2_;
  std::vector<Engine::SpriteRef> correctSprites_;
  /// The wanted items picked so far.
  std::vector<Engine::SpriteRef> collected_;
  int score_ = 0;
  int countItem_ = 0;
  bool isClicked_ = false;
  bool shelfOpen_ = false;
  bool placing_ = false;
  bool switching_ = false;
  bool finished_ = false;
};

}  // namespace Game::Scripts::OrderGame1
