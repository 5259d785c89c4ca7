// The pilot game on its real template: the counter's and the cabin's layout and targets, a
// customer's timeline at the counter (the walk in, the map menu, the money bar, the ticket),
// wrong and right notes, the switch to the cabin and the seating by ticket, the passengers'
// taps, announcements replaced or shared, a crossing cut short by a new one, an announcement
// list that runs out, tickets that name no seat, the help in each phase, and leaving by the
// back button at every stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "content/pilot/PilotContent.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/pilot/PilotGameChair.h"
#include "game/minigames/pilot/PilotGameChairControl.h"
#include "game/minigames/pilot/PilotGameTicket.h"
#include "game/minigames/pilot/PilotGameTicketControl.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "pilot/PilotTestKit.h"

using namespace Engine;
using Game::Scripts::Anim::CharacterType;
using Game::Scripts::FinishGame::FinishGame;
using Game::Scripts::Pilot::PilotGameChair;
using Game::Scripts::Pilot::PilotGameChairControl;
using Game::Scripts::Pilot::PilotGameTicket;
using Game::Scripts::Pilot::PilotGameTicketControl;
using Zenk::Common::LoadSceneManager;
using Zenk::Tutorial::TutorialManager;

namespace {

class PilotGameTest : public TestSupport::PilotWorldTest {
 protected:
  void SetUp() override {
    PilotWorldTest::SetUp();
    Prefs::SetInt("NO_ADS", 1);  // no banner over the counter, no interstitial at the end
  }
  /// Steps to the time `t` after `from`.
  void At(double from, double t) { Seconds(from + t - Time::UnscaledNow()); }
  /// The screen rect of a UI object.
  static Rect OnScreen(GameObject* go) {
    const std::optional<Rect> r = ScreenRectOf(*go);
    return r.value_or(Rect{});
  }
  /// The seat whose id is `id`.
  PilotGameChair* Seat(int id) {
    for (int k = 0; k < 4; ++k) {
      auto* seat = Find("Seat_" + std::to_string(k))->GetComponent<PilotGameChair>();
      if (seat->ID() == id) return seat;
    }
    return nullptr;
  }
  /// The picture name's word after its prefix ("PilotMap_Beach" -> "Beach").
  static std::string Word(const SpriteRef& sprite, const std::string& prefix) {
    const std::string name = sprite ? sprite->Name() : "";
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : "";
  }
  /// The rotation of a note, to see a shake.
  float Tilt(int k) { return std::abs(Note(k)->transform()->LocalEulerAngles().z); }
  /// The time the cabin began (its first crossing set off).
  double CabinStart() { return cabinStart; }
  /// Serves three customers and records when the cabin began.
  void ToCabin(const std::array<std::string, 3>& words, const std::vector<std::string>& signs) {
    ServeAll(words, signs);
    cabinStart = Time::UnscaledNow();
  }
  /// Steps until every passenger's bubble has grown.
  void WaitForBubbles() {
    ASSERT_GE(RunUntil(
                  [&] {
                    for (int k = 0; k < 3; ++k) {
                      GameObject* b = Find(Passenger(k));
                      if (!b->ActiveInHierarchy() || b->transform()->LocalScale().x < 1) {
                        return false;
                      }
                    }
                    return true;
                  },
                  4),
              0);
  }
  double cabinStart = 0;
};

// [SECTION] Layout

TEST_F(PilotGameTest, TheCounterHasADeskASellerThreeCustomersFourDestinationsAndFiveNotes) {
  OpenGame();
  Frames(2);
  ASSERT_NE(Find("Desk"), nullptr);
  ASSERT_NE(Counter()->seller.Get(), nullptr);
  EXPECT_EQ(Counter()->seller->gameObject()->Name(), "Seller");
  EXPECT_NE(Find("SellerPrice"), nullptr);
  // Three customers of different types, the group's first three children.
  std::set<CharacterType> types;
  GameObject* group = Find("Customers");
  ASSERT_GE(group->ChildCount(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(group->Child(static_cast<size_t>(k)), Customer(k)->gameObject());
    types.insert(Character(k)->Type());
  }
  EXPECT_EQ(types.size(), 3u);
  EXPECT_EQ(types.count(CharacterType::Ruddle), 0u);  // the player's character is the pilot

  // Four destinations at least, numbered in order; each map and its announcement share the
  // destination's word, and no two destinations share a picture.
  std::set<std::string> words;
  int buttons = 0;
  for (; Find(Button(buttons)); ++buttons) {
    auto* button = Find(Button(buttons))->GetComponent<Game::Scripts::Pilot::PilotGameBtnMap>();
    EXPECT_EQ(button->GetId(), buttons);
    const std::string word = Word(button->mapSprite, "PilotMap_");
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(Word(button->questionMap, "PilotSign_"), word);
    EXPECT_FALSE(button->mapSprite->Empty());
    EXPECT_FALSE(button->questionMap->Empty());
    words.insert(word);
  }
  EXPECT_GE(buttons, 4);
  EXPECT_EQ(words.size(), static_cast<size_t>(buttons));
  EXPECT_EQ(Cabin()->spriteQuestion.size(), static_cast<size_t>(buttons));
  // Five different notes at least; four tickets naming four different seats, whose marks match.
  std::set<const Sprite*> notes;
  for (const SpriteRef& s : Bar()->sprites) {
    ASSERT_TRUE(s && !s->Empty());
    notes.insert(s.get());
  }
  EXPECT_GE(notes.size(), 5u);
  auto* tickets = Find("Tickets")->GetComponent<PilotGameTicketControl>();
  ASSERT_EQ(tickets->tickets.size(), 4u);
  std::set<int> ids;
  for (const auto& ticket : tickets->tickets) {
    ids.insert(ticket->ID());
    PilotGameChair* seat = Seat(ticket->ID());
    ASSERT_NE(seat, nullptr) << ticket->ID();
    auto mark = [](GameObject* go) { return go->FindDescendant("Mark")->GetComponent<Image>(); };
    EXPECT_EQ(mark(ticket->gameObject())->sprite(), mark(seat->gameObject())->sprite());
  }
  EXPECT_EQ(ids.size(), 4u);

  // Before the cabin nothing of it can be tapped: the passengers' bubbles are not there.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(Find(Passenger(k))->ActiveInHierarchy());
  EXPECT_FALSE(Cabin()->gameObject()->ActiveInHierarchy());

  // Once in, each map button is a target of at least 180 x 180, above the banner, 30 px clear of
  // the others and of the back button, and a tap at its middle reaches it.
  ASSERT_GE(WaitForMenu(), 0);
  std::vector<Rect> rects = {OnScreen(Find("BtnBack"))};
  for (int k = 0; k < buttons; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Tappable(Button(k)));
    const Rect r = OnScreen(Find(Button(k)));
    EXPECT_GE(r.width, 180);
    EXPECT_GE(r.height, 180);
    EXPECT_GT(r.y, 1080 - 960);
    rects.push_back(r);
  }
  auto gap = [](const Rect& a, const Rect& b) {
    return std::max({b.x - a.XMax(), a.x - b.XMax(), b.y - a.YMax(), a.y - b.YMax()});
  };
  for (size_t a = 0; a < rects.size(); ++a) {
    for (size_t b = a + 1; b < rects.size(); ++b) {
      EXPECT_GE(gap(rects[a], rects[b]), 29.5f) << a << " " << b;
    }
  }
  // The notes too, once they are in.
  ASSERT_TRUE(TapObject(Button(0)));
  WaitForNotes();
  rects = {OnScreen(Find("BtnBack"))};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Tappable(NoteName(k)));
    const Rect r = OnScreen(Find(NoteName(k)));
    EXPECT_GE(r.width, 180);
    EXPECT_GE(r.height, 180);
    EXPECT_GT(r.y, 1080 - 960);
    rects.push_back(r);
  }
  for (size_t a = 0; a < rects.size(); ++a) {
    for (size_t b = a + 1; b < rects.size(); ++b) {
      EXPECT_GE(gap(rects[a], rects[b]), 29.5f) << a << " " << b;
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// [SECTION] The counter

TEST_F(PilotGameTest, ACustomerWalksInTheMenuSlidesInAndTakesOneTapOnlyThenTheMoneyBarOpens) {
  OpenGame();
  ASSERT_GE(RunUntil([&] { return Counter()->CurrentCustomer() != nullptr; }, 2), 0);
  const double called = Time::UnscaledNow();
  const int k = AtCounter();
  ASSERT_GE(k, 0);
  CharacterControl* c = Character(k);
  const Vec3 counterAt = c->characterEndPos->Position();
  At(called, 0.5);
  EXPECT_EQ(Anim(c), "RUN");
  EXPECT_LT(Feet(c).x, counterAt.x - 0.5f);
  At(called, 2.1);
  EXPECT_NEAR(Feet(c).x, counterAt.x, 1e-3f);
  EXPECT_EQ(Anim(c), "IDLE");
  // The menu slides in from 2.5 s, with the question, and takes taps once it is in.
  At(called, 2.45);
  EXPECT_EQ(audio->PlayCount("voice_where_to_fly"), 0);
  const float away = Menu()->menuMap->transform()->Position().y;
  At(called, 2.55);
  EXPECT_EQ(audio->PlayCount("voice_where_to_fly"), 1);
  At(called, 3.2);
  EXPECT_LT(Menu()->menuMap->transform()->Position().y, away);
  EXPECT_TRUE(Menu()->IsClicked());
  ASSERT_TRUE(TapObject(Button(0)));  // on screen while it slides in, but not taken yet
  EXPECT_EQ(Customer(k)->IDMap(), -1);
  EXPECT_EQ(Customer(k)->SpriteMap(), nullptr);
  At(called, 3.55);
  EXPECT_FALSE(Menu()->IsClicked());

  const auto* chosen = Find(Button(1))->GetComponent<Game::Scripts::Pilot::PilotGameBtnMap>();
  ASSERT_TRUE(TapObject(Button(1)));
  const double tapped = Time::UnscaledNow();
  EXPECT_TRUE(Menu()->IsClicked());
  EXPECT_EQ(Customer(k)->IDMap(), 1);
  EXPECT_EQ(Customer(k)->SpriteMap(), chosen->mapSprite);
  EXPECT_EQ(Customer(k)->QuestionMap(), chosen->questionMap);
  GameObject* stars = Find("MapControl")->FindDescendant("CorrectFx");
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->ActiveInHierarchy());
  // A second destination, at once or while the menu goes away, is not taken.
  ASSERT_TRUE(TapObject(Button(2)));
  At(tapped, 0.3);
  if (Tappable(Button(3))) {
    ASSERT_TRUE(TapObject(Button(3)));
  }
  EXPECT_EQ(Customer(k)->IDMap(), 1);
  EXPECT_EQ(Customer(k)->SpriteMap(), chosen->mapSprite);
  EXPECT_EQ(audio->PlayCount("voice_where_to_fly"), 1);

  // The bar opens 1.5 s after the tap with the price in the seller's bubble ("Pay with this
  // one!"); the notes pop in from 2.5 s, 0.5 s apart, the right one never first.
  At(tapped, 1.45);
  EXPECT_EQ(Bar()->transform()->LocalScale().x, 0.0f);
  EXPECT_EQ(audio->PlayCount("voice_pay_with_this"), 0);
  At(tapped, 1.55);
  EXPECT_FALSE(Menu()->menuMap->ActiveSelf());  // away and hidden
  EXPECT_EQ(audio->PlayCount("voice_pay_with_this"), 1);
  ASSERT_GE(RightNote(), 1);
  EXPECT_TRUE(Counter()->seller->thoughtBubble->ActiveInHierarchy());
  EXPECT_EQ(Find("SellerPrice")->GetComponent<Image>()->sprite(), Counter()->CorrectMoney());
  EXPECT_EQ(Note(RightNote())->sprite(), Counter()->CorrectMoney());
  At(tapped, 2.05);
  EXPECT_FLOAT_EQ(Bar()->transform()->LocalScale().x, 1.0f);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    At(tapped, 2.45 + 0.5 * n);
    EXPECT_EQ(NoteScale(n), 0.0f);
    At(tapped, 2.75 + 0.5 * n);
    EXPECT_GT(NoteScale(n), 0.3f);
  }
  At(tapped, 4.15);
  for (int n = 0; n < 3; ++n) EXPECT_FLOAT_EQ(NoteScale(n), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PilotGameTest, WrongNotesShakeAndFlashRedAndNothingElseTheRightOneHandsOverTheTicket) {
  OpenGame();
  ASSERT_GE(WaitForMenu(), 0);
  const int k = AtCounter();
  ASSERT_TRUE(TapObject(Button(0)));
  WaitForNotes();
  const size_t plays = audio->RecordsOf(AudioRecord::Kind::Play).size();
  const SpriteRef price = Counter()->CorrectMoney();
  // Any number of wrong taps, on either wrong note, each one at once after the other.
  const int taps[] = {WrongNote(0), WrongNote(0), WrongNote(1), WrongNote(0)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int n = taps[i];
    ASSERT_TRUE(TapObject(NoteName(n)));
    const double t = Time::UnscaledNow();
    At(t, 0.1);
    EXPECT_GT(Tilt(n), 3.0f);  // it wiggles
    At(t, 0.45);
    EXPECT_GT(Note(n)->color().r, 0.95f);
    EXPECT_LT(Note(n)->color().g, 0.25f);  // and flashes red
    EXPECT_FALSE(Counter()->IsPaying());
    EXPECT_EQ(Counter()->CorrectMoney(), price);
    EXPECT_TRUE(Counter()->seller->thoughtBubble->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Bar()->transform()->LocalScale().x, 1.0f);
  }
  Seconds(0.7);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Note(n)->color(), Color::White()) << n;
    EXPECT_NEAR(Tilt(n), 0.0f, 0.01f) << n;
  }
  EXPECT_EQ(audio->RecordsOf(AudioRecord::Kind::Play).size(), plays);  // not a sound
  EXPECT_EQ(AtCounter(), k);
  EXPECT_EQ(Customer(k)->TicketId(), -1);

  // The right note: stars, the tick on it, the seller's bubble closes.
  const int right = RightNote();
  ASSERT_TRUE(TapObject(NoteName(right)));
  const double paid = Time::UnscaledNow();
  EXPECT_TRUE(Counter()->IsPaying());
  EXPECT_FALSE(Counter()->seller->thoughtBubble->ActiveInHierarchy());
  GameObject* stars = Find("MoneyBar")->FindDescendant("MiniStar");
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->ActiveInHierarchy());
  Transform* tick = Bar()->tick.Get();
  EXPECT_NEAR(tick->Position().x, Note(right)->transform()->Position().x, 1e-4f);
  // Taps now are ignored, right or wrong: no wiggle.
  ASSERT_TRUE(TapObject(NoteName(right)));
  ASSERT_TRUE(TapObject(NoteName(WrongNote())));
  At(paid, 0.12);
  EXPECT_NEAR(Tilt(WrongNote()), 0.0f, 0.01f);
  At(paid, 0.42);
  EXPECT_FLOAT_EQ(tick->LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Bar()->transform()->LocalScale().x, 1.0f);
  // The bar closes from 0.5 s; the ticket is taken at 1.3 s.
  At(paid, 0.7);
  EXPECT_LT(Bar()->transform()->LocalScale().x, 0.9f);
  At(paid, 1.25);
  EXPECT_EQ(Customer(k)->TicketId(), -1);
  EXPECT_TRUE(Counter()->IsPaying());
  At(paid, 1.35);
  EXPECT_LT(std::abs(Bar()->transform()->LocalScale().x), 0.05f);
  const int ticketId = Customer(k)->TicketId();
  ASSERT_GE(ticketId, 0);
  EXPECT_FALSE(Counter()->IsPaying());
  // It flies into the customer's hand and stays there.
  At(paid, 2.15);
  GameObject* ticket = Find("Ticket_" + std::to_string(ticketId));
  EXPECT_EQ(ticket->Parent(), Character(k)->itemLeftHand.Get());
  EXPECT_EQ(ticket->GetComponent<PilotGameTicket>()->ID(), ticketId);
  // The customer turns and leaves at 2.2 s; the next one is called at 3.7 s.
  EXPECT_GT(Facing(Character(k)), 0.0f);
  At(paid, 2.3);
  EXPECT_LT(Facing(Character(k)), 0.0f);
  EXPECT_EQ(Anim(Character(k)), "RUN");
  At(paid, 3.62);
  EXPECT_EQ(AtCounter(), k);
  At(paid, 3.8);
  EXPECT_NE(AtCounter(), k);
  EXPECT_GE(AtCounter(), 0);
  EXPECT_EQ(Counter()->CountCustomer(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// After the third customer: three different tickets, the fade, and the passengers in the
// cabin in the seats their tickets name, each bubble showing its destination's map the right
// way round; the horn and the first crossing.
TEST_F(PilotGameTest, AfterTheThirdCustomerTheCabinSeatsEachPassengerByItsTicket) {
  OpenGame();
  double last = 0;
  for (const char* word : {"Beach", "Castle", "Farm"}) last = Serve(word);
  Image* mask = Find("Mask")->GetComponent<Image>();
  const Vec2 middle(960, 540);
  At(last, 3.7);
  std::set<int> tickets;
  for (int k = 0; k < 3; ++k) tickets.insert(Customer(k)->TicketId());
  EXPECT_EQ(tickets.size(), 3u);
  EXPECT_EQ(tickets.count(-1), 0u);
  EXPECT_EQ(mask->color().a, 0.0f);
  EXPECT_NE(HitAt(middle), "Mask");
  EXPECT_FALSE(Cabin()->gameObject()->ActiveInHierarchy());
  // The mask takes taps from the start of its fade, 3.8 s after the last payment.
  ASSERT_GE(RunUntil([&] { return HitAt(middle) == "Mask"; }, 1), 0);
  EXPECT_NEAR(Time::UnscaledNow() - last, 3.8, 0.06);
  At(last, 3.8 + 0.45);
  EXPECT_GT(mask->color().a, 0.8f);
  EXPECT_TRUE(Counter()->gameObject()->ActiveInHierarchy());
  ASSERT_GE(RunUntil([&] { return Cabin()->gameObject()->ActiveInHierarchy(); }, 1), 0);
  const double swapped = Time::UnscaledNow();
  EXPECT_EQ(mask->color().a, 1.0f);
  EXPECT_FALSE(Counter()->gameObject()->ActiveInHierarchy());
  GameObject* group = Find("Customers");
  EXPECT_EQ(group->Parent(), Cabin()->gameObject());
  EXPECT_EQ(group->SiblingIndex(), static_cast<int>(Cabin()->gameObject()->ChildCount()) - 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "3_count"));
  const std::vector<std::string> said = log.Texts(LogLevel::Info);
  EXPECT_EQ(std::count(said.begin(), said.end(), "sit idle"), 3);

  Frames(1);
  EXPECT_EQ(audio->PlayCount("horn"), 1);  // the cabin starts: the first crossing
  EXPECT_TRUE(Crew()->IsCrossing());
  EXPECT_NE(Cabin()->CurrentQuestion(), nullptr);
  At(swapped, 0.15);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    PilotGameChair* seat = Seat(Customer(k)->TicketId());
    ASSERT_NE(seat, nullptr);
    EXPECT_NEAR(Feet(Character(k)).x, seat->Pos()->Position().x, 1e-4f);
    EXPECT_NEAR(Feet(Character(k)).y, seat->Pos()->Position().y, 1e-4f);
    EXPECT_EQ(Customer(k)->JumpPos(), seat->EndPosC());
    EXPECT_LT(Facing(Character(k)), 0.0f);  // towards the front of the aeroplane
    EXPECT_EQ(Anim(Character(k)), "SIT_IDLE");
    EXPECT_FALSE(Find(Passenger(k))->ActiveInHierarchy());  // the bubble comes 1 s later
  }
  At(swapped, 0.95);
  EXPECT_FALSE(Find(Passenger(0))->ActiveInHierarchy());
  At(swapped, 1.6);
  EXPECT_LT(mask->color().a, 0.01f);
  EXPECT_NE(HitAt(middle), "Mask");
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Find(Passenger(k))->ActiveInHierarchy());
    Image* map = Find("PassengerMap_" + std::to_string(k))->GetComponent<Image>();
    EXPECT_EQ(map->sprite(), Customer(k)->SpriteMap());
    EXPECT_GT(map->transform()->LocalToWorld()[0][0], 0.0f);  // not mirrored
    EXPECT_TRUE(Tappable(Passenger(k)));
    const Rect r = OnScreen(Find(Passenger(k)));
    EXPECT_GE(r.width, 180);
    EXPECT_GE(r.height, 180);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// [SECTION] The cabin

// A wrong passenger slumps and is blocked for 2 s only, while the others can be tapped; the
// right one (accepted from the start of the crossing) jumps off its seat and runs out, leaves
// the game 3 s after the tap and takes no tap for 5 s in all.
TEST_F(PilotGameTest, AWrongPassengerSlumpsForTwoSecondsOnlyAndTheRightOneJumpsOffAndLeaves) {
  OpenGame();
  ToCabin({"Beach", "Castle", "Farm"}, {"Castle"});
  WaitForBubbles();
  ASSERT_TRUE(Crew()->IsCrossing());  // before the pilot shows the destination
  const int wrong = BoundFor("Beach"), other = BoundFor("Farm"), right = BoundFor("Castle");
  ASSERT_TRUE(TapObject(Passenger(wrong)));
  const double sad = Time::UnscaledNow();
  EXPECT_EQ(Anim(Character(wrong)), "SIT_SAD");
  EXPECT_TRUE(Customer(wrong)->IsClicked());
  ASSERT_TRUE(TapObject(Passenger(other)));
  EXPECT_TRUE(Customer(other)->IsClicked());  // the others meanwhile
  At(sad, 1.9);
  ASSERT_TRUE(TapObject(Passenger(wrong)));
  EXPECT_TRUE(Customer(wrong)->IsClicked());
  At(sad, 2.05);
  EXPECT_FALSE(Customer(wrong)->IsClicked());
  ASSERT_TRUE(TapObject(Passenger(wrong)));
  EXPECT_TRUE(Customer(wrong)->IsClicked());  // and again after 2 s
  EXPECT_EQ(Group()->customers.size(), 3u);

  Cabin()->spriteQuestion.push_back(Sign("Beach"));
  ASSERT_TRUE(TapObject("PassengerTap_" + std::to_string(right)));  // its body counts too
  const double tapped = Time::UnscaledNow();
  EXPECT_TRUE(Customer(right)->IsClicked());
  EXPECT_EQ(Anim(Character(right)), "JUMP");
  const Vec3 exit = Customer(right)->JumpPos()->Position();
  At(tapped, 0.5);
  EXPECT_EQ(Anim(Character(right)), "JUMP");
  EXPECT_GT(Feet(Character(right)).y, exit.y);  // in the air, over the aisle
  At(tapped, 1.1);
  EXPECT_EQ(Anim(Character(right)), "RUN");
  EXPECT_LT(Feet(Character(right)).x, exit.x);  // off towards the front
  At(tapped, 2.95);
  EXPECT_EQ(Group()->customers.size(), 3u);
  At(tapped, 3.05);
  EXPECT_EQ(Group()->customers.size(), 2u);
  EXPECT_EQ(Cabin()->CurrentQuestion(), Sign("Beach"));  // nobody else for the castle
  At(tapped, 4.95);
  EXPECT_TRUE(Customer(right)->IsClicked());
  At(tapped, 5.05);
  EXPECT_FALSE(Customer(right)->IsClicked());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A destination nobody chose is replaced the moment the pilot shows it: the bubble shrinks,
// the horn sounds and a new crossing begins. Passengers bound for one destination are all
// served on one announcement, and none is ever announced twice.
TEST_F(PilotGameTest, ADestinationNobodyChoseIsReplacedAtOnceAndSharedOnesAreServedTogether) {
  OpenGame();
  ToCabin({"Beach", "Beach", "Castle"}, {"Farm"});
  const double start = CabinStart();
  EXPECT_EQ(Cabin()->CurrentQuestion(), Sign("Farm"));
  At(start, 4.0);
  Cabin()->spriteQuestion.push_back(Sign("Beach"));
  ASSERT_GE(RunUntil([&] { return Announcement()->sprite() == Sign("Farm"); }, 2), 0);
  const double arrived = Time::UnscaledNow();
  EXPECT_NEAR(arrived - start, 5.0, 0.05);
  EXPECT_EQ(audio->PlayCount("horn"), 2);  // at once
  EXPECT_EQ(Cabin()->CurrentQuestion(), Sign("Beach"));
  EXPECT_TRUE(Crew()->IsCrossing());
  EXPECT_NEAR(Crew()->characterGroup->transform()->Position().x, Crew()->rightPos->Position().x,
              0.1f);
  At(arrived, 0.6);
  EXPECT_LT(PilotBubbleScale(), 0.01f);  // shrunk away again
  EXPECT_EQ(audio->PlayCount("voice_who_goes_here"), 0);

  ASSERT_GE(WaitForAnnouncement(Sign("Beach")), 0);
  EXPECT_EQ(audio->PlayCount("voice_who_goes_here"), 1);
  Cabin()->spriteQuestion.push_back(Sign("Castle"));
  const int first = BoundFor("Beach"), second = BoundFor("Beach", 1);
  ASSERT_TRUE(TapObject(Passenger(first)));
  const double tapped = Time::UnscaledNow();
  Seconds(0.5);
  ASSERT_TRUE(TapObject(Passenger(second)));
  At(tapped, 3.05);
  EXPECT_EQ(Group()->customers.size(), 2u);
  EXPECT_EQ(Cabin()->CurrentQuestion(), Sign("Beach"));  // the second one still waits
  EXPECT_EQ(audio->PlayCount("horn"), 2);
  At(tapped, 3.6);
  EXPECT_EQ(Group()->customers.size(), 1u);
  EXPECT_EQ(Cabin()->CurrentQuestion(), Sign("Castle"));
  EXPECT_EQ(audio->PlayCount("horn"), 3);
  EXPECT_TRUE(Cabin()->spriteQuestion.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The passenger bound for the destination leaves before the pilot has arrived, so a new
// crossing starts while the first still walks: the first is cancelled. The pilot never shows
// the destination that is no longer judged, and no second check or horn comes of it.
TEST_F(PilotGameTest, ANewCrossingCancelsTheOneStillWalking) {
  OpenGame();
  ToCabin({"Beach", "Castle", "Farm"}, {"Beach"});
  const double start = CabinStart();
  const int beach = BoundFor("Beach");
  ASSERT_GE(RunUntil([&] { return Tappable(Passenger(beach)); }, 3), 0);
  Cabin()->spriteQuestion.push_back(Sign("Castle"));
  ASSERT_TRUE(TapObject(Passenger(beach)));
  const double tapped = Time::UnscaledNow();
  ASSERT_LT(tapped - start, 1.5);
  // It has left 3 s after the tap, with nobody else for the beach: a new crossing.
  ASSERT_GE(RunUntil([&] { return audio->PlayCount("horn") == 2; }, 4), 0);
  const double restarted = Time::UnscaledNow();
  EXPECT_NEAR(restarted - tapped, 3.0, 0.05);
  EXPECT_EQ(Cabin()->CurrentQuestion(), Sign("Castle"));
  EXPECT_LT(restarted - start, 5.0);  // the first crossing had not arrived yet
  EXPECT_GT(Crew()->characterGroup->transform()->Position().x,
            Crew()->leftPos->Position().x + 10.0f);
  // Through the time the first crossing would have ended and until the new one ends, the
  // pilot's bubble stays closed and never shows the beach.
  while (Time::UnscaledNow() < restarted + Crew()->crossingSeconds - 0.05) {
    Frames(1);
    ASSERT_LT(PilotBubbleScale(), 0.01f) << Time::UnscaledNow() - start;
    ASSERT_NE(Announcement()->sprite(), Sign("Beach"));
  }
  ASSERT_GE(WaitForAnnouncement(Sign("Castle"), 1), 0);
  EXPECT_GT(Time::UnscaledNow() - restarted, Crew()->crossingSeconds);
  EXPECT_LT(Time::UnscaledNow() - restarted, Crew()->crossingSeconds + 0.5);
  EXPECT_EQ(audio->PlayCount("horn"), 2);
  EXPECT_EQ(audio->PlayCount("voice_who_goes_here"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Announcements that run out while passengers still sit (data that leaves a chosen destination
// out) are said once and end the game with the reward, instead of drawing from nothing.
struct RunOutCase {
  const char* name;
  std::vector<std::string> signs;
  const char* served;  // the destination served before the list runs out (null: none)
};
void PrintTo(const RunOutCase& c, std::ostream* os) { *os << c.name; }

class PilotRunOutTest : public PilotGameTest, public ::testing::WithParamInterface<RunOutCase> {};

TEST_P(PilotRunOutTest, AnAnnouncementListThatRunsOutLogsOneErrorAndWins) {
  const RunOutCase& c = GetParam();
  OpenGame();
  ToCabin({"Beach", "Castle", "Farm"}, c.signs);
  if (c.served) {
    ASSERT_GE(WaitForAnnouncement(Sign(c.served)), 0);
    ASSERT_TRUE(TapObject(Passenger(BoundFor(c.served))));
  }
  FinishGame* finish = FinishGame::Instance();
  ASSERT_GE(RunUntil([&] { return finish->Won(); }, 12), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "PilotGameState2Manager: no destination is left"));
  EXPECT_EQ(audio->PlayCount("horn"), 1);  // no horn for an announcement that cannot come
  Frames(2);
  EXPECT_EQ(Skin(finish->characterControl.Get()), "_trainDriver");
  Seconds(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PilotRunOutTest,
    ::testing::Values(RunOutCase{"OnlyADestinationNobodyChose", {"Mountain"}, nullptr},
                      RunOutCase{"OneChosenDestinationOnly", {"Castle"}, "Castle"}),
    [](const ::testing::TestParamInfo<RunOutCase>& param) { return param.param.name; });

// Tickets that name no seat (data whose seats do not cover the tickets): each passenger is
// logged and gets a free seat of its own, so all of them can be seen and tapped.
TEST_F(PilotGameTest, TicketsThatNameNoSeatAreLoggedAndTheirPassengersGetFreeSeats) {
  Resources::AddTemplate(Content::Pilot::kTemplateName, [](GameObject& root) {
    Content::Pilot::BuildPilotGame(root);
    auto* tickets = root.FindDescendant("Tickets")->GetComponent<PilotGameTicketControl>();
    for (auto& ticket : tickets->tickets) ticket->SetID(ticket->ID() + 7);
  });
  OpenGame();
  ToCabin({"Beach", "Castle", "Farm"}, {});
  WaitForBubbles();
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "PilotGameChairControl: no seat has the id"));
  std::set<float> seats;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    seats.insert(Feet(Character(k)).x);
    EXPECT_TRUE(Tappable(Passenger(k)));
    EXPECT_NE(Customer(k)->JumpPos(), nullptr);
  }
  EXPECT_EQ(seats.size(), 3u);
}

// [SECTION] Help

// A child who does not answer hears the question again after 8 s without a touch and sees the
// answer bump; then the hand points: at a destination, at the right note, at the passenger
// bound for the announcement.
enum class Phase { Menu, Money, Cabin };
struct HelpCase {
  const char* name;
  Phase phase;
  const char* prompt;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class PilotHelpTest : public PilotGameTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(PilotHelpTest, AChildWhoWaitsHearsTheQuestionAgainThenThePointerShowsTheAnswer) {
  const HelpCase& c = GetParam();
  OpenGame();
  double armed = 0;
  std::function<GameObject*()> target;
  std::function<Transform*()> bump;
  switch (c.phase) {
    case Phase::Menu:
      armed = WaitForMenu();
      target = [&]() -> GameObject* {
        const Vec3 at = TutorialManager::Instance()->pointerTrans->transform()->Position();
        for (int k = 0; Find(Button(k)); ++k) {
          if (glm::length(Find(Button(k))->transform()->Position() - at) < 1e-3f) {
            return Find(Button(k));
          }
        }
        return nullptr;
      };
      bump = [&]() -> Transform* {  // the map on one of the buttons
        Transform* most = nullptr;
        for (int k = 0; Find(Button(k)); ++k) {
          Transform* map = Find(Button(k))->FindDescendant("Map")->transform();
          if (!most || map->LocalScale().x > most->LocalScale().x) most = map;
        }
        return most;
      };
      break;
    case Phase::Money:
      ASSERT_GE(WaitForMenu(), 0);
      ASSERT_TRUE(TapObject(Button(0)));
      ASSERT_GE(RunUntil([&] { return audio->PlayCount(c.prompt) == 1; }, 3), 0);
      armed = Time::UnscaledNow();
      target = [&] { return Find(NoteName(RightNote())); };
      bump = [&] { return Find("SellerPrice")->transform(); };
      break;
    case Phase::Cabin:
      ToCabin({"Beach", "Castle", "Farm"}, {"Farm"});
      ASSERT_GE(RunUntil([&] { return !Crew()->IsCrossing(); }, 7), 0);  // the announcement
      armed = Time::UnscaledNow();
      target = [&] { return Find(Passenger(BoundFor("Farm"))); };
      bump = [&] { return Announcement()->transform(); };
      break;
  }
  ASSERT_GT(armed, 0);
  const double wait = game->definition.helpSeconds;
  At(armed, wait - 0.1);
  EXPECT_EQ(audio->PlayCount(c.prompt), 1);
  EXPECT_FALSE(game->idleHelp->IsHelping());
  At(armed, wait + 0.1);
  EXPECT_EQ(audio->PlayCount(c.prompt), 2);
  EXPECT_TRUE(game->idleHelp->IsHelping());
  if (bump) {
    EXPECT_GT(bump()->LocalScale().x, 1.0f);
  }
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_GE(RunUntil([&] { return tutorial->IsPointerShown(); }, 4), 0);
  GameObject* shown = target();
  ASSERT_NE(shown, nullptr);
  const Vec3 pointer = tutorial->pointerTrans->transform()->Position();
  EXPECT_NEAR(pointer.x, shown->transform()->Position().x, 1e-3f);
  EXPECT_NEAR(pointer.y, shown->transform()->Position().y, 1e-3f);
  // The answer ends the help.
  ASSERT_TRUE(TapObject(shown->Name()));
  Frames(2);
  EXPECT_FALSE(tutorial->IsPointerShown());
  EXPECT_FALSE(game->idleHelp->IsArmed());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PilotHelpTest,
    ::testing::Values(HelpCase{"TheMapMenu", Phase::Menu, "voice_where_to_fly"},
                      HelpCase{"TheMoneyBar", Phase::Money, "voice_pay_with_this"},
                      HelpCase{"TheCabin", Phase::Cabin, "voice_who_goes_here"}),
    [](const ::testing::TestParamInfo<HelpCase>& param) { return param.param.name; });

// [SECTION] Leaving

// The back button at any stage: every step the game still had pending (the walk, the menu, the
// money bar, the ticket, the switch, the crossing, a departure) finds it gone and does nothing.
enum class Stage { WalkIn, MenuSliding, BarComing, TicketComing, Fading, Crossing, Departing };
struct LeaveCase {
  const char* name;
  Stage stage;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class PilotLeaveTest : public PilotGameTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PilotLeaveTest, LeavingByTheBackButtonLeavesNothingRunning) {
  const LeaveCase& c = GetParam();
  OpenGame();
  ASSERT_GE(RunUntil([&] { return Counter()->CurrentCustomer() != nullptr; }, 2), 0);
  const double called = Time::UnscaledNow();
  switch (c.stage) {
    case Stage::WalkIn: At(called, 1.0); break;
    case Stage::MenuSliding: At(called, 3.0); break;
    case Stage::BarComing:
      ASSERT_GE(WaitForMenu(), 0);
      ASSERT_TRUE(TapObject(Button(0)));
      Seconds(0.7);
      break;
    case Stage::TicketComing:
      Serve("Beach");
      Seconds(0.6);
      break;
    case Stage::Fading: {
      const double last = [&] {
        Serve("Beach");
        Serve("Castle");
        return Serve("Farm");
      }();
      At(last, 3.8 + 0.3);
      break;
    }
    case Stage::Crossing:
      ToCabin({"Beach", "Castle", "Farm"}, {});
      Seconds(2);
      break;
    case Stage::Departing:
      ToCabin({"Beach", "Castle", "Farm"}, {"Castle"});
      WaitForBubbles();
      ASSERT_TRUE(TapObject(Passenger(BoundFor("Castle"))));
      Seconds(0.5);
      break;
  }
  ASSERT_TRUE(TapObject("BtnBack"));
  ASSERT_GE(RunUntil([&] { return Active() == "SelectSkin"; }, 5), 0);
  // From the moment the game is gone, nothing it had pending sounds.
  auto sounds = [&] {
    return audio->PlayCount("horn") + audio->PlayCount("voice_where_to_fly") +
           audio->PlayCount("voice_pay_with_this") + audio->PlayCount("voice_who_goes_here");
  };
  const int before = sounds();
  ASSERT_GE(RunUntil([] { return !LoadSceneManager::IsLoading(); }, 5), 0);
  Seconds(8);
  EXPECT_EQ(Active(), "SelectSkin");
  EXPECT_EQ(PilotGameMaster::Instance(), nullptr);
  EXPECT_EQ(sounds(), before);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(log.Has(LogLevel::Warning, "FinishGame"));
}

INSTANTIATE_TEST_SUITE_P(Stages, PilotLeaveTest,
                         ::testing::Values(LeaveCase{"WhileTheCustomerWalksIn", Stage::WalkIn},
                                           LeaveCase{"WhileTheMenuSlidesIn", Stage::MenuSliding},
                                           LeaveCase{"WhileTheMoneyBarComes", Stage::BarComing},
                                           LeaveCase{"WhileTheTicketComes", Stage::TicketComing},
                                           LeaveCase{"DuringTheFade", Stage::Fading},
                                           LeaveCase{"WhileThePilotWalks", Stage::Crossing},
                                           LeaveCase{"WhileAPassengerLeaves", Stage::Departing}),
                         [](const ::testing::TestParamInfo<LeaveCase>& param) {
                           return param.param.name;
                         });

}  // namespace
