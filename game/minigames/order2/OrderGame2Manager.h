// OrderGame2Manager: the shop counter (level "ORDER2"), played right after the shopping list or
// from its own row of the jobs table. Four customers come one after another. Each visit has three
// steps in two scenes that replace each other behind a full-screen fade:
//   1. the counter (OrderGame2State1Manager): a customer walks in and says what it wants, which
//      its thought bubble shows;
//   2. the shelf (OrderGame2State2Manager): a shop assistant walks in before a shelf of twelve
//      things and the child taps the one the customer wants; after the third wrong tap of the
//      game the assistant shows the wanted thing in its own bubble, for the rest of the game;
//   3. the counter again: the thing lies on the counter, the seller shows the price in its
//      bubble and the money bar offers three notes; the right note flies to the till, the
//      customer takes the thing, says thank you and leaves.
// After the fourth customer the finish reward opens in the shop outfit.
//
// Visit timeline (from StartGame): the customer walks in 0-2 s and orders at 2.1 s; the fade to
// the shelf 5-7 s while the assistant walks in (6-8 s). After the right thing at T: the tick at
// T+0.2, the thing shrinks from T+0.6, the fade back to the counter from T+1.5, the money bar
// opens at T+4.9. After the right note at P: the item goes to the customer at P+5, thanks at
// P+5.9, the customer leaves at P+6.9 and is gone at P+7.9; the next visit at P+8.9.
//
// When the game comes straight after the shopping list, an interstitial advert may still be on
// the screen: the game begins once it has closed (at once when none shows), so nothing of it
// plays under the advert.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/order2/OrderGame2Definition.h"

namespace Game::Scripts::OrderGame2 {

class OrderGame2State1Manager;
class OrderGame2State2Manager;

class OrderGame2Manager : public Engine::Behaviour {
 public:
  /// From the start of a visit to the fade to the shelf, and on to the assistant's walk.
  static constexpr float kShelfSeconds = 5.0f;
  static constexpr float kAssistantSeconds = 1.0f;
  /// After the right thing: the tick, the thing shrinking (and for how long), the way back.
  static constexpr float kTickDelaySeconds = 0.2f;
  static constexpr float kTickSeconds = 0.3f;
  static constexpr float kShrinkDelaySeconds = 0.6f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kRound3Seconds = 1.5f;
  /// From the fade back to the counter to the payment's set-up (under the fade).
  static constexpr float kPaymentSetUpSeconds = 0.4f;
  /// From a customer gone to the next visit, or to the reward.
  static constexpr float kNextSeconds = 1.0f;

  /// The one shop counter game of the loaded scene (searched on first use and cached; a
  /// destroyed one counts as absent).
  static OrderGame2Manager* Instance() {
    return Zenk::Common::SceneInstance<OrderGame2Manager>::Get();
  }

  // Scene data.
  /// The tuning the template was built with.
  OrderGame2Definition definition;
  /// The counter scene; active at the start.
  Engine::Ref<OrderGame2State1Manager> state1;
  /// The shelf scene; inactive at the start.
  Engine::Ref<OrderGame2State2Manager> state2;
  /// The item pool; empty, placeholder and repeated entries are never dealt.
  std::vector<Engine::SpriteRef> allSprites;
  /// The fade between the two scenes; its mask covers the whole window.
  Engine::Ref<Kit::PhaseSwitch> phaseSwitch;
  /// The check mark on the found thing, drawn by its fill.
  Engine::Ref<Engine::Image> tick;
  /// Played when the right note is tapped.
  Engine::AudioClipRef moneyAudio;
  /// The help for a child who waits, at the shelf and at the money bar.
  Engine::Ref<Kit::IdleHelp> idleHelp;

  /// A visit: the customer walks in and orders; 5 s later the fade to the shelf.
  void StartGame();
  /// Deals the shelf once: twelve different pictures of the pool (fewer when it holds fewer).
  void SetUpSprite();
  /// Takes one picture of the pool at random onto the shelf's list; false when none is left.
  bool TakeSprite();
  /// Draws the visit's wanted thing among those still on the shelf, and its customer.
  void SetUpQuestion();
  /// Fade to the counter scene; fade to the shelf scene (one analytics event per visit).
  void ShowState1();
  void ShowState2();
  /// Both scenes off (under the full mask).
  void DeactivateAll();
  /// A tapped shelf thing: right (the wanted one, once a visit), wrong, or ignored.
  void CheckItem(Engine::Image* image);
  /// A tapped note: right (the price, once a visit), wrong, or ignored.
  void CheckItemMoney(Engine::Image* image);
  /// From the found thing to the payment: the tick empties and the counter fades in.
  void Round3();
  /// A customer has been served: the next visit 1 s later, or the reward after the last.
  void AddScore();
  /// Fills the tick at the world point `pos`; empties it.
  void ShowTick(Engine::Vec3 pos);
  void HideTick();

  /// The right note of the current visit (written by the money bar).
  const Engine::SpriteRef& CorrectPrice() const { return correctPrice_; }
  void SetCorrectPrice(Engine::SpriteRef price);
  /// The thing wanted now (null before the first visit).
  const Engine::SpriteRef& Question() const { return question_; }
  /// The things still on the shelf.
  const std::vector<Engine::SpriteRef>& ActiveSprites() const { return activeSprite_; }
  /// Customers served.
  int Score() const { return score_; }
  /// Wrong shelf taps in the whole game.
  int CountFail() const { return countFail_; }
  /// True once this visit's thing has been found (shelf taps are ignored).
  bool IsClicked() const { return isClicked_; }
  /// True once this visit's right note has been tapped (note taps are ignored).
  bool IsPaid() const { return paid_; }
  /// True once the game has begun (after any advert on the screen has closed).
  bool HasBegun() const { return begun_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  /// The game's first steps: the banner, the start event, the shelf's deal, the first visit.
  void Begin();
  /// The reward, 1 s from now (once).
  void Win();
  /// True while an advert covers the screen.
  static bool AdShowing();
  /// The usable, different pictures of the pool, in pool order.
  std::vector<Engine::SpriteRef> WorkingList() const;
  /// The shelf thing showing the wanted picture (null: none).
  Engine::Image* WantedOnShelf() const;
  /// The shelf is on screen: the help waits, its pointer on the wanted thing.
  void AwaitShelfTap();

  std::vector<Engine::SpriteRef> activeSprite_;
  Engine::SpriteRef correctPrice_;
  Engine::SpriteRef question_;
  int score_ = 0;
  bool isClicked_ = false;
  bool paid_ = false;
  int countFail_ = 0;
  bool started_ = false;
  bool begun_ = false;
  bool won_ = false;
};

}  // namespace Game::Scripts::OrderGame2
