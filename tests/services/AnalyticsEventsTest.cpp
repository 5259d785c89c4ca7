// Analytics events: every operation's name byte for byte, and its log line.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "engine/sdk/analytics/Analytics.h"
#include "game/services/GAManager.h"
#include "support/TestWorld.h"

namespace {

// Runs a table of GAManager calls through one parameterised test. Each row pairs a call with the
// exact text expected, and the test makes that call on the shared manager, then looks at what the
// analytics service recorded and what the log holds. The rows need a service that starts with
// collection off and nothing sent, since a single event is expected per test. A second fixture
// covers the route that the rows leave out, an event sent with a parameter.
struct EventCase {
  const char* what;
  // Takes the manager as an argument, so building the table touches no GAManager; googletest
  // builds the rows before any fixture's SetUp runs.
  std::function<void(GAManager&)> send;
  const char* name;
};

class AnalyticsEventsTest : public TestSupport::WorldTest,
                            public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventsTest, EachOperationSendsItsNameByteForByte) {
  const EventCase& c = GetParam();
  auto& service = Engine::Analytics::Service();
  // Has to be read before Instance() is called, because that call turns collection on.
  EXPECT_FALSE(service.CollectionEnabled());
  c.send(*GAManager::Instance());  // the first use switches collection on
  EXPECT_TRUE(service.CollectionEnabled());
  // Stops the test here on a wrong count, as the lines below index the first event.
  ASSERT_EQ(service.Sent().size(), 1u) << c.what;
  EXPECT_EQ(service.Sent()[0].name, c.name) << c.what;
  EXPECT_TRUE(service.Sent()[0].parameters.empty());
  EXPECT_TRUE(
      log.Has(Engine::LogLevel::Info, std::string("<color=yellow>GA log:</color> ") + c.name))
      << c.what;
}

// The two FireMan rows pin the arithmetic: the first argument is sent one higher (-1 becomes 0, 7
// becomes 8), while the total goes out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsEventsTest,
    ::testing::Values(
        EventCase{"job chosen", [](GAManager& m) { m.ClickBtnSelectSkin("TEACHER"); },
                  "ClickBTN_Start_game_TEACHER"},
        EventCase{"mini-game start", [](GAManager& m) { m.StartMiniGame("PILOT"); },
                  "Start_game_PILOT"},
        EventCase{"unknown level id", [](GAManager& m) { m.StartMiniGame("ASTRONAUT"); },
                  "Start_game_ASTRONAUT"},
        EventCase{"back button", [](GAManager& m) { m.BtnBack("ORDER1"); },
                  "Game_ORDER1_clickBack"},
        EventCase{"finish interstitial", [](GAManager& m) { m.ShowAdsFinishGame("DOCTOR"); },
                  "Show_ads_finish_game_DOCTOR"},
        EventCase{"doctor board", [](GAManager& m) { m.Doctor_ShowBoard("AnimalBoard"); },
                  "Doctor_show_board_AnimalBoard"},
        EventCase{"doctor first board", [](GAManager& m) { m.Doctor_Score(1); }, "Doctor_score_1"},
        EventCase{"doctor second board", [](GAManager& m) { m.Doctor_Score(2); }, "Doctor_score_2"},
        EventCase{"first toy missed", [](GAManager& m) { m.FireMan_StarCollect(-1, 1); },
                  "FireMan_StarCollect = 0_totalItem = 1"},
        EventCase{"last fire out", [](GAManager& m) { m.FireMan_StarCollect(7, 8); },
                  "FireMan_StarCollect = 8_totalItem = 8"},
        EventCase{"order 1 cart", [](GAManager& m) { m.OrderGame1_ClickCart(); },
                  "OrderGame1_ClickCart"},
        EventCase{"order 1 state 1", [](GAManager& m) { m.OrderGame1_EndState1(); },
                  "OrderGame1_EndState1"},
        EventCase{"order 2 start", [](GAManager& m) { m.OrderGame2_Start(); }, "OrderGame2_Start"},
        EventCase{"order 2 state 1", [](GAManager& m) { m.OrderGame2_EndState1(); },
                  "OrderGame2_EndState1"},
        EventCase{"plain", [](GAManager& m) { m.LogEvent("Anything at all"); }, "Anything at all"}),
    // Readable test names ("job_chosen"), not the case's bytes.
    [](const ::testing::TestParamInfo<EventCase>& param) {
      // Googletest accepts only letters, digits and underscores here, and names must be unique, so
      // two labels that differ only in punctuation would clash. "mini-game start" becomes
      // "mini_game_start".
      std::string name = param.param.what;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

class GAManagerTest : public TestSupport::WorldTest {};

TEST_F(GAManagerTest, OneManagerPerRunAndAParameterIsSentAsAOneElementList) {
  GAManager* manager = GAManager::Instance();
  EXPECT_EQ(GAManager::Instance(), manager);
  manager->LogEvent("with", GAManager::Parameter{"level", std::string("POLICE")});
  const auto& sent = Engine::Analytics::Service().Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The single parameter arrives as a list of one key and value pair; only the key is compared.
  ASSERT_EQ(sent[0].parameters.size(), 1u);
  EXPECT_EQ(sent[0].parameters[0].first, "level");
}

}  // namespace
