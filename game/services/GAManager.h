// GAManager: the one place through which the game reports analytics events. Each event is a
// bare name built from a fixed prefix and, for most events, the level id or a number; names are
// sent exactly as built, spaces and "=" included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/sdk/analytics/Analytics.h"

class GAManager : public Engine::Service {
 public:
  using Parameter = std::pair<std::string, Engine::Analytics::ParameterValue>;

  explicit GAManager(Engine::World& world);

  /// The manager; made on first use, which switches analytics collection on.
  static GAManager* Instance();

  /// Writes "<color=yellow>GA log:</color> " + name to the log and sends the event.
  void LogEvent(const std::string& name, std::optional<Parameter> parameter = std::nullopt);

  /// "ClickBTN_Start_game_" + level id: a job was chosen.
  void ClickBtnSelectSkin(std::string_view order);
  /// "Start_game_" + level id: the gameplay screen spawns its mini-game.
  void StartMiniGame(std::string_view order);
  /// "Game_" + level id + "_clickBack": the finish screen's back button.
  void BtnBack(std::string_view order);
  /// "Show_ads_finish_game_" + level id: the finish interstitial has closed.
  void ShowAdsFinishGame(std::string_view order);
  /// "Doctor_show_board_" + the tapped board's name.
  void Doctor_ShowBoard(std::string_view order);
  /// "Doctor_score_" + boards finished.
  void Doctor_Score(int score);
  /// "FireMan_StarCollect = " + (score + 1) + "_totalItem = " + itemCount.
  void FireMan_StarCollect(int score, int itemCount);
  void OrderGame1_ClickCart();
  void OrderGame1_EndState1();
  void OrderGame2_Start();
  void OrderGame2_EndState1();

 private:
  void InitializeFirebaseAnalytics();
};
