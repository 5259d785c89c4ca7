/*
 * Turns moments of the game into analytics events: each named method builds its event name and
 * hands it to LogEvent, which writes it to the log and then sends it to the analytics service. The
 * constructor switches collection on, so it is on before the first event goes out through
 * Instance. None of the named methods attaches a parameter.
 */
#include "game/services/GAManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

GAManager::GAManager(Engine::World&) { InitializeFirebaseAnalytics(); }

GAManager* GAManager::Instance() { return &Engine::World::Get().GetService<GAManager>(); }

void GAManager::InitializeFirebaseAnalytics() {
  Engine::Analytics::Service().SetAnalyticsCollectionEnabled(true);
}

void GAManager::LogEvent(const std::string& name, std::optional<Parameter> parameter) {
  Engine::Log::Info("<color=yellow>GA log:</color> " + name);
  if (parameter) {
    // The parameter goes out as a list of one.
    Engine::Analytics::Service().LogEvent(name, {*parameter});
  } else {
    Engine::Analytics::Service().LogEvent(name);
  }
}

void GAManager::ClickBtnSelectSkin(std::string_view order) {
  LogEvent(fmt::format("ClickBTN_Start_game_{}", order));
}
void GAManager::StartMiniGame(std::string_view order) {
  LogEvent(fmt::format("Start_game_{}", order));
}
void GAManager::BtnBack(std::string_view order) {
  LogEvent(fmt::format("Game_{}_clickBack", order));
}
void GAManager::ShowAdsFinishGame(std::string_view order) {
  LogEvent(fmt::format("Show_ads_finish_game_{}", order));
}
void GAManager::Doctor_ShowBoard(std::string_view order) {
  LogEvent(fmt::format("Doctor_show_board_{}", order));
}
void GAManager::Doctor_Score(int score) { LogEvent(fmt::format("Doctor_score_{}", score)); }
void GAManager::FireMan_StarCollect(int score, int itemCount) {
  // The score is reported one higher than it is passed in: a score of 2 with 5 items sends
  // "FireMan_StarCollect = 3_totalItem = 5".
  LogEvent(fmt::format("FireMan_StarCollect = {}_totalItem = {}", score + 1, itemCount));
}
void GAManager::OrderGame1_ClickCart() { LogEvent("OrderGame1_ClickCart"); }
void GAManager::OrderGame1_EndState1() { LogEvent("OrderGame1_EndState1"); }
void GAManager::OrderGame2_Start() { LogEvent("OrderGame2_Start"); }
void GAManager::OrderGame2_EndState1() { LogEvent("OrderGame2_EndState1"); }
