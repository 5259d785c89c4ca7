// PilotGameState1Manager: the ticket counter. The customers come one at a time; for each, the
// map menu slides in and any destination the child taps is taken; then the money bar opens with
// three notes while the seller shows the price in its bubble ("Pay with this one!"), and the
// child taps the matching note. A wrong note shakes and flashes red, nothing else. The right one
// sparkles and gets the tick; the bar closes, the customer takes a ticket (which names its seat
// in the cabin), turns and walks off, and the next one comes. After the third the cabin follows.
//
// Timeline after the right note (real time): the bar closes at 0.5 s, the ticket is taken at
// 1.3 s (until then note taps are ignored), the customer leaves at 2.2 s, the next one is
// called at 3.7 s (the switch to the cabin at 3.8 s after the third).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"

namespace Game::Scripts::Pilot {

class PilotGameCustomer;
class PilotGameCustomerGroupControl;
class PilotGameTicketControl;

class PilotGameState1Manager : public Engine::Behaviour {
 public:
  static constexpr float kHideBarSeconds = 0.5f;
  static constexpr float kTicketSeconds = 0.8f;
  static constexpr float kLeaveSeconds = 0.9f;
  static constexpr float kWalkOutSeconds = 1.5f;
  static constexpr float kNextCustomerSeconds = 1.5f;
  static constexpr float kCabinSeconds = 1.6f;
  /// The customers served before the cabin.
  static constexpr int kCustomers = 3;

  static PilotGameState1Manager* Instance() {
    return Zenk::Common::SceneInstance<PilotGameState1Manager>::Get();
  }

  // Scene data.
  /// The ticket seller behind the desk; its bubble shows the price.
  Engine::Ref<Anim::CharacterControl> seller;
  Engine::Ref<PilotGameCustomerGroupControl> characterGroup;
  Engine::Ref<PilotGameTicketControl> ticketControl;
  Engine::Ref<Kit::IdleHelp> idleHelp;
  /// "Pay with this one!", said with the price.
  Engine::AudioClipRef payVoice;

  /// Calls the first customer.
  void StartState1();
  void SetCurrentCustomer(PilotGameCustomer* customer);
  /// The destination taken for the customer at the counter: its id, its map picture and its
  /// announcement picture.
  void SetIDMapCurrentCustomer(int id, Engine::SpriteRef map, Engine::SpriteRef announcement);
  void SetTicketIdCurrentCustomer(int id);
  /// Records the price and shows it in the seller's bubble, with the spoken line; the help
  /// waits from now with the right note as its target.
  void SetCorrectMoney(Engine::SpriteRef sprite);
  /// Judges a tapped note: right (the price, while no payment runs), wrong, or ignored.
  void CheckMoney(Engine::Image* money);
  /// The money bar had no note to offer (logged by the deal): the ticket is handed over as if
  /// paid, so the game goes on.
  void PayWithoutNotes();

  const Engine::SpriteRef& CorrectMoney() const { return correctMoney_; }
  PilotGameCustomer* CurrentCustomer() const { return currentCustomer_.Get(); }
  /// True from the right note until the ticket is taken.
  bool IsPaying() const { return clickedMoney_; }
  /// Customers who have paid.
  int CountCustomer() const { return countCustomer_; }

 private:
  void Paid();
  void HandOverTicket();
  void SendOff();
  /// The help's cue: the price in the seller's bubble bumps.
  void BumpPrice();

  Engine::SpriteRef correctMoney_;
  Engine::Ref<PilotGameCustomer> currentCustomer_;
  bool clickedMoney_ = false;
  int countCustomer_ = 0;
};

}  // namespace Game::Scripts::Pilot
