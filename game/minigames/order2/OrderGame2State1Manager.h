// OrderGame2State1Manager: the counter scene of the shop counter. At the start of each visit a
// customer, new every visit, walks in from the left and says its order, which its thought
// bubble shows. After the shelf the found thing lies on the counter, the seller shows the price
// in its bubble and the money bar opens. The right note flies to the till; the customer takes
// the thing, says thank you and walks out, and the visit is scored.
//
// Payment timeline (from the right note): the note at the till at 0.5 s; the bar closes at
// 3-3.5 s and goes at 3.8 s; the thing goes to the customer at 5-6 s, thanks at 5.9 s; the
// customer walks out at 6.9 s and is gone (out of sight) at 7.9 s.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"

namespace Game::Scripts::OrderGame2 {

class OptionMoneyController;

class OrderGame2State1Manager : public Engine::Behaviour {
 public:
  static constexpr float kWalkInSeconds = 2.0f;
  static constexpr float kOrderSeconds = 2.1f;
  /// From the payment's set-up to the price and the bar.
  static constexpr float kShowRound3Seconds = 3.0f;
  static constexpr float kBarSeconds = 0.5f;
  static constexpr float kItemSeconds = 0.7f;
  /// After the right note.
  static constexpr float kNoteFlightSeconds = 0.5f;
  static constexpr float kHideRound3Seconds = 3.0f;
  static constexpr float kBarGoneSeconds = 3.8f;
  static constexpr float kCollectSeconds = 5.0f;
  /// The hand-over.
  static constexpr float kHandOverSeconds = 1.0f;
  static constexpr float kThanksSeconds = 0.9f;
  static constexpr float kLeaveSeconds = 1.0f;
  static constexpr float kWalkOutSeconds = 2.0f;
  static constexpr float kGoneSeconds = 2.0f;

  static OrderGame2State1Manager* Instance() {
    return Zenk::Common::SceneInstance<OrderGame2State1Manager>::Get();
  }

  // Scene data.
  /// The seller behind the counter; its bubble shows the price.
  Engine::Ref<Anim::CharacterControl> seller;
  /// The bought thing as shown on the counter, and where it shows.
  Engine::Ref<Engine::Image> itemCollection;
  Engine::Ref<Engine::Transform> itemCollectionPos;
  /// The money bar; its own scale opens and closes it.
  Engine::Ref<OptionMoneyController> optionMoney;
  /// The till, where the paid note flies to.
  Engine::Ref<Engine::Transform> pricePos;
  /// The customers not yet served (at least four, each of another kind).
  std::vector<Engine::Ref<Anim::CharacterControl>> listCharacter;
  /// The customer's order line.
  Engine::AudioClipRef customerVoice;
  /// The seller's line with the price.
  Engine::AudioClipRef payVoice;
  Engine::Ref<Kit::IdleHelp> idleHelp;

  /// Picks the visit's customer (another one each visit) and puts `question` in its bubble.
  void SetUp(Engine::SpriteRef question);
  /// The customer walks in and, 2.1 s later, orders.
  void CharacterOrder();
  /// Close the seller's or the customer's bubble at once.
  void HideSellerQuestion();
  void HideCustomerQuestion();
  /// Prepares the payment (under the fade): the notes dealt, the thing on the counter; 3 s
  /// later the price and the money bar come.
  void ShowItemCollection(Engine::SpriteRef question);
  /// 3 s from now: the price in the seller's bubble, the bar and the thing grow in.
  void ShowRound3();
  /// 3 s from now: the ring stops and the bar shrinks closed.
  void HideRound3();
  /// 3.8 s from now: the bar goes.
  void HideItemCollection();
  /// The right note was tapped: it flies to the till, and 5 s later the hand-over.
  void CorrectMoney(Engine::GameObject* note);
  /// The pool had no note to pay with (logged by the deal): the visit goes on as if paid.
  void PayWithoutNotes();
  /// The thing goes to the customer, who thanks, walks out and is scored.
  void CustomerCollectItem();

  /// The current visit's customer (null before the first).
  Anim::CharacterControl* Customer() const { return customer_.Get(); }

 private:
  void OpenBar();
  /// The help's cue at the money bar: the price in the seller's bubble bumps.
  void BumpPrice();
  void Paid();

  Engine::Ref<Anim::CharacterControl> customer_;
  /// Customers already served, called again (logged) when the list runs out.
  std::vector<Engine::Ref<Anim::CharacterControl>> served_;
};

}  // namespace Game::Scripts::OrderGame2
