// The pilot's job as a child plays it, on the real content and the headless backend (1920x1080,
// fixed 1/60 s step), through taps at screen positions only: the job chosen on the selection
// screen; three customers at the counter, each sent to a destination of its own (a second
// destination tapped while the menu goes away is not taken), paying with wrong notes first
// and then the right ones, and taking three different tickets; the fade to the cabin, the
// passengers in their tickets' seats, a wrong passenger tapped, the right ones sent off as the
// pilot announces their destinations; the reward in the pilot outfit 3 s after the last right
// tap, the interstitial, and the way back to the selection, with the analytics events in order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/minigames/pilot/PilotGameChair.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "pilot/PilotTestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class PilotFlowTest : public TestSupport::PilotWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = PilotWorldTest::Config();
    c.seed = 83;
    return c;
  }
  void SetUp() override {
    PilotWorldTest::SetUp();
    UseQuickAdNetwork();
  }
  void At(double from, double t) { Seconds(from + t - Time::UnscaledNow()); }
  float Tilt(int k) { return std::abs(Note(k)->transform()->LocalEulerAngles().z); }
};

TEST_F(PilotFlowTest, FromTheSelectionThroughTheCounterAndTheCabinToTheRewardAndBack) {
  ASSERT_TRUE(OpenJobFromSelection("pilot", [] { return PilotGameMaster::Instance() != nullptr; }));
  game = PilotGameMaster::Instance();

  // The counter: three customers, three destinations.
  const std::string words[] = {"Beach", "Mountain", "Castle"};
  double lastPaid = 0;
  for (int served = 0; served < 3; ++served) {
    SCOPED_TRACE(served);
    ASSERT_GE(WaitForMenu(), 0);
    const int k = AtCounter();
    ASSERT_GE(k, 0);
    ASSERT_TRUE(TapObject(Button(ButtonOf(words[served]))));
    EXPECT_EQ(Customer(k)->QuestionMap(), Sign(words[served]));
    if (served == 0) {
      // A second destination while the menu goes away is not taken.
      Seconds(0.3);
      const std::string other = Button(ButtonOf("Farm"));
      ASSERT_TRUE(Tappable(other));
      ASSERT_TRUE(TapObject(other));
      EXPECT_EQ(Customer(k)->QuestionMap(), Sign(words[served]));
      EXPECT_EQ(Customer(k)->SpriteMap(), Map(words[served]));
    }
    WaitForNotes();
    EXPECT_EQ(Find("SellerPrice")->GetComponent<Image>()->sprite(), Counter()->CorrectMoney());
    // Wrong notes first (twice for the first customer, once for the last): a wiggle and a red
    // flash, and nothing else.
    const int wrongTaps = served == 0 ? 2 : (served == 2 ? 1 : 0);
    for (int w = 0; w < wrongTaps; ++w) {
      const size_t plays = audio->RecordsOf(AudioRecord::Kind::Play).size();
      const int n = WrongNote(w);
      ASSERT_TRUE(TapObject(NoteName(n)));
      Seconds(0.1);
      EXPECT_GT(Tilt(n), 3.0f);
      Seconds(0.35);
      EXPECT_LT(Note(n)->color().g, 0.3f);
      Seconds(0.7);
      EXPECT_EQ(Note(n)->color(), Color::White());
      EXPECT_EQ(audio->RecordsOf(AudioRecord::Kind::Play).size(), plays);
      EXPECT_FALSE(Counter()->IsPaying());
      EXPECT_EQ(Customer(k)->TicketId(), -1);
    }
    ASSERT_TRUE(TapObject(NoteName(RightNote())));
    lastPaid = Time::UnscaledNow();
    EXPECT_TRUE(Counter()->IsPaying());
  }
  EXPECT_EQ(audio->PlayCount("voice_where_to_fly"), 3);
  EXPECT_EQ(audio->PlayCount("voice_pay_with_this"), 3);

  // Three different tickets, then the fade: the mask covers the counter and takes the taps.
  At(lastPaid, 3.0);
  std::set<int> tickets;
  for (int k = 0; k < 3; ++k) tickets.insert(Customer(k)->TicketId());
  EXPECT_EQ(tickets.size(), 3u);
  EXPECT_EQ(tickets.count(-1), 0u);
  Image* mask = Find("Mask")->GetComponent<Image>();
  ASSERT_GE(RunUntil([&] { return mask->color().a > 0.5f; }, 2), 0);
  EXPECT_EQ(HitAt({960, 540}), "Mask");
  ASSERT_GE(RunUntil([&] { return Cabin()->CurrentQuestion() != nullptr; }, 2), 0);
  ASSERT_GE(RunUntil([&] { return mask->color().a == 0.0f && !mask->raycastTarget; }, 2), 0);

  // The passengers sit in their tickets' seats, each thinking of its destination.
  Seconds(1.0);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    Game::Scripts::Pilot::PilotGameChair* seat = nullptr;
    for (int s = 0; s < 4; ++s) {
      auto* chair =
          Find("Seat_" + std::to_string(s))->GetComponent<Game::Scripts::Pilot::PilotGameChair>();
      if (chair->ID() == Customer(k)->TicketId()) seat = chair;
    }
    ASSERT_NE(seat, nullptr);
    EXPECT_NEAR(Feet(Character(k)).x, seat->Pos()->Position().x, 1e-4f);
    EXPECT_EQ(Anim(Character(k)), "SIT_IDLE");
    EXPECT_EQ(Find("PassengerMap_" + std::to_string(k))->GetComponent<Image>()->sprite(),
              Customer(k)->SpriteMap());
    EXPECT_TRUE(Tappable(Passenger(k)));
  }

  // The cabin: as each destination is announced, its passenger is sent off; a wrong passenger
  // on the first announcement someone is bound for.
  FinishGame* finish = FinishGame::Instance();
  double lastRight = 0;
  bool triedWrong = false;
  std::set<const Sprite*> announced;
  while (Group()->customers.size() > 0 && !finish->Won()) {
    // The pilot arrives and shows a destination somebody is still bound for.
    ASSERT_GE(RunUntil(
                  [&] {
                    if (Crew()->IsCrossing() || PilotBubbleScale() < 1.4f) return false;
                    for (const auto& c : Group()->customers) {
                      if (!c->IsClicked() && c->QuestionMap() == Cabin()->CurrentQuestion()) {
                        return true;
                      }
                    }
                    return false;
                  },
                  20),
              0);
    const SpriteRef shown = Announcement()->sprite();
    EXPECT_EQ(shown, Cabin()->CurrentQuestion());
    EXPECT_TRUE(announced.insert(shown.get()).second) << "announced twice";
    int right = -1, wrong = -1;
    for (int k = 0; k < 3; ++k) {
      const bool seated = std::any_of(Group()->customers.begin(), Group()->customers.end(),
                                      [&](const auto& c) { return c.Get() == Customer(k); });
      if (!seated) continue;
      if (Customer(k)->QuestionMap() == shown) {
        right = k;
      } else if (wrong < 0) {
        wrong = k;
      }
    }
    ASSERT_GE(right, 0);
    if (!triedWrong && wrong >= 0) {
      // Sad, and blocked for 2 s only.
      triedWrong = true;
      ASSERT_TRUE(TapObject(Passenger(wrong)));
      const double sad = Time::UnscaledNow();
      EXPECT_EQ(Anim(Character(wrong)), "SIT_SAD");
      EXPECT_TRUE(Customer(wrong)->IsClicked());
      At(sad, 1.9);
      ASSERT_TRUE(TapObject(Passenger(wrong)));
      EXPECT_TRUE(Customer(wrong)->IsClicked());
      At(sad, 2.05);
      EXPECT_FALSE(Customer(wrong)->IsClicked());
      EXPECT_EQ(Group()->customers.size(), static_cast<size_t>(3));
    }
    const bool last = Group()->customers.size() == 1;
    ASSERT_TRUE(TapObject(Passenger(right)));
    lastRight = Time::UnscaledNow();
    EXPECT_EQ(Anim(Character(right)), "JUMP");
    if (last) break;
    ASSERT_GE(RunUntil(
                  [&] {
                    return std::none_of(Group()->customers.begin(), Group()->customers.end(),
                                        [&](const auto& c) { return c.Get() == Customer(right); });
                  },
                  4),
              0);
  }
  EXPECT_TRUE(triedWrong);
  EXPECT_GE(audio->PlayCount("horn"), 3);
  EXPECT_GE(audio->PlayCount("voice_who_goes_here"), 3);

  // The reward in the pilot outfit, 3 s after the last right tap.
  At(lastRight, 2.95);
  EXPECT_FALSE(finish->Won());
  At(lastRight, 3.05);
  EXPECT_TRUE(finish->Won());
  Frames(2);
  CharacterControl* hero = finish->characterControl.Get();
  EXPECT_EQ(Skin(hero), "_trainDriver");
  EXPECT_EQ(Anim(hero), "AHU");
  EXPECT_EQ(audio->PlayCount("win"), 1);

  // The interstitial 5.8 s in; once it is closed, the selection again.
  ASSERT_GE(StepUntil([] { return Ads::Simulation().Showing() != nullptr; }, 7 * 60), 0);
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  Seconds(1);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  EXPECT_TRUE(Tappable("Job_PILOT"));  // ready for the next job
  EXPECT_EQ(Sent(), (std::vector<std::string>{"ClickBTN_Start_game_PILOT", "Start_game_PILOT",
                                              "Show_ads_finish_game_PILOT"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
