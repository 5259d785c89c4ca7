// One frame of the real game, headless at 1920x1080: every update, tween, skeleton, particle
// and the draw list the renderer gets (rasterising is the renderer's own cost, timed by
// render_bench). The busiest screens: the teacher game waiting for an answer (five animated
// characters, the board, four bubbles, the banner), the police game searching (five hidden
// characters, eight covers, the board of faces, the banner), the doctor game's question, the
// pilot game's counter (the customer and the seller, the desk, the map menu in) and its cabin
// while the pilot's group walks in, and the finish reward while its diamonds rise and pop
// (goal: under 2 ms a frame, an eighth of a 60 Hz frame). allocs/frame counts the heap
// allocations of the timed frames (goal: 0; TJ_ALLOC_STACKS=1 prints where each one comes
// from, see bench/AllocationCounter.h). The counter
// peak_mb is the process's peak resident memory so far (pictures decoded, sounds loaded; goal
// under 256 MB, a safe share of a 2 GB phone).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/HeadlessVideo.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/ScreenRect.h"
#include "game/characters/CharacterControl.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "game/minigames/pilot/PilotGameBtnMap.h"
#include "game/minigames/pilot/PilotGameMapControl.h"
#include "game/minigames/pilot/PilotGameMaster.h"
#include "game/minigames/pilot/PilotGameOptionMoney.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"
#include "game/minigames/police/PoliceManager.h"
#include "game/minigames/teacher/TeacherGameManager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/MasterManager.h"

namespace {

/// The peak resident set of this process in MiB (Linux: VmHWM), or 0 when unknown.
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

using Game::Scripts::Police::PoliceManager;
using Game::Scripts::Teacher::TeacherGameManager;

/// "Gameplay" opened on a level, with pictures decoded and sound recorded.
struct GameWorld {
  Engine::HeadlessLoop loop{Engine::HeadlessConfig{
      .seed = 7, .step = 1.0 / 60, .dataDir = "", .width = 1920, .height = 1080}};

  explicit GameWorld(const char* level) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
    Engine::HeadlessAudio::Install();
    Engine::HeadlessVideo::Install();
    Content::RegisterAll();
    Game::Scripts::MasterManager::Instance()->SetCurrentLevel(level);
    Engine::SceneManager::LoadSceneAsync("Gameplay");
  }

  void Count(benchmark::State& state) const {
    const Engine::DrawList& list = Engine::RenderSystem::Get().CurrentDrawList();
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["peak_mb"] = PeakResidentMiB();
  }
};

/// The teacher game on its level, stepped until its first puzzle waits for an answer.
struct TeacherWorld : GameWorld {
  TeacherWorld() : GameWorld("TEACHER") {
    for (int i = 0; i < 600 && !TeacherGameManager::Instance(); ++i) loop.StepFrames(1);
    loop.StepSeconds(6.0);  // the board has turned and every bubble has grown
  }
};

/// The police game on its level, stepped until the friends have hidden and the search is on.
struct PoliceWorld : GameWorld {
  PoliceWorld() : GameWorld("POLICE") {
    for (int i = 0; i < 600 && !PoliceManager::Instance(); ++i) loop.StepFrames(1);
    loop.StepSeconds(3.0);  // every friend hidden, the spoken line said
  }
};

void BM_TeacherPuzzleFrame(benchmark::State& state) {
  TeacherWorld world;
  if (!TeacherGameManager::Instance() || !TeacherGameManager::Instance()->Question()) {
    state.SkipWithError("the teacher game did not start its first puzzle");
    return;
  }
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) world.loop.StepFrames(1);
  allocations.Report(state);
  world.Count(state);
}
BENCHMARK(BM_TeacherPuzzleFrame)->Unit(benchmark::kMicrosecond);

// The police game searching, all five friends hidden, before the help's wait runs out: a fixed
// 240 frames (4 s), so every run measures the same search.
void BM_PoliceSearchFrame(benchmark::State& state) {
  PoliceWorld world;
  PoliceManager* game = PoliceManager::Instance();
  if (!game || game->HidingPlaces().size() != 5) {
    state.SkipWithError("the police game did not hide its five friends");
    return;
  }
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) world.loop.StepFrames(1);
  allocations.Report(state);
  world.Count(state);
}
BENCHMARK(BM_PoliceSearchFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

// The doctor game waiting on its first question: a chart at twice its size (fifteen
// pictures), the marker on its top row, the option bar with its four pictures, two characters.
void BM_DoctorQuestionFrame(benchmark::State& state) {
  using Game::Scripts::Doctor::BoardManager;
  using Game::Scripts::Doctor::OptionBarController;
  Engine::HeadlessLoop loop{Engine::HeadlessConfig{
      .seed = 7, .step = 1.0 / 60, .dataDir = "", .width = 1920, .height = 1080}};
  Engine::Log::SetConsoleEnabled(false);
  Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
  Engine::HeadlessAudio::Install();
  Engine::HeadlessVideo::Install();
  Content::RegisterAll();
  Game::Scripts::MasterManager::Instance()->SetCurrentLevel("DOCTOR");
  Engine::SceneManager::LoadSceneAsync("Gameplay");
  for (int i = 0; i < 600 && !BoardManager::Instance(); ++i) loop.StepFrames(1);
  BoardManager* boards = BoardManager::Instance();
  for (int i = 0; i < 600 && boards && boards->BoardClicked(); ++i) loop.StepFrames(1);
  if (!boards || boards->BoardClicked() || boards->boardControls.empty()) {
    state.SkipWithError("the doctor game did not offer its charts");
    return;
  }
  boards->boardControls.front()->BoardClick();
  loop.StepSeconds(2.0 + 0.6 + 1.3);  // the chart in the middle, every option popped in
  OptionBarController* bar = OptionBarController::Instance();
  if (!boards->Question() || !bar || bar->transform()->LocalScale().x < 1) {
    state.SkipWithError("the doctor game did not ask its first question");
    return;
  }
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) loop.StepFrames(1);
  allocations.Report(state);
  const Engine::DrawList& list = Engine::RenderSystem::Get().CurrentDrawList();
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["peak_mb"] = PeakResidentMiB();
}
BENCHMARK(BM_DoctorQuestionFrame)->Unit(benchmark::kMicrosecond);

/// The pilot game on its level, stepped until the first customer waits at the counter with the
/// map menu in; Cabin() plays the counter through (taps at the buttons' and notes' places) to
/// the start of the cabin.
struct PilotWorld {
  Engine::HeadlessLoop loop{Engine::HeadlessConfig{
      .seed = 7, .step = 1.0 / 60, .dataDir = "", .width = 1920, .height = 1080}};

  PilotWorld() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
    Engine::HeadlessAudio::Install();
    Engine::HeadlessVideo::Install();
    Content::RegisterAll();
    Game::Scripts::MasterManager::Instance()->SetCurrentLevel("PILOT");
    Engine::SceneManager::LoadSceneAsync("Gameplay");
    for (int i = 0; i < 600 && !Game::Scripts::Pilot::PilotGameMaster::Instance(); ++i) {
      loop.StepFrames(1);
    }
    MenuIn();
  }
  bool MenuIn() {
    for (int i = 0; i < 600; ++i) {
      auto* menu = Game::Scripts::Pilot::PilotGameMapControl::Instance();
      if (menu && !menu->IsClicked()) return true;
      loop.StepFrames(1);
    }
    return false;
  }
  void Tap(Engine::GameObject* go) {
    const std::optional<Engine::Rect> at = go ? Engine::ScreenRectOf(*go) : std::nullopt;
    if (!at) return;
    Engine::InputFeed::PointerDown(0, at->Center());
    loop.StepFrames(1);
    Engine::InputFeed::PointerUp(0, at->Center());
    loop.StepFrames(1);
  }
  /// Serves the three customers; true once the cabin's first crossing has set off.
  bool Cabin() {
    using namespace Game::Scripts::Pilot;
    for (int customer = 0; customer < 3; ++customer) {
      if (!MenuIn()) return false;
      Tap(PilotGameMapControl::Instance()->buttons[0]->gameObject());
      loop.StepSeconds(1.5 + 0.5 + 0.5 + 1.5 + 0.1);  // the bar open, its notes in
      auto* bar = PilotGameOptionMoney::Instance();
      if (!bar || bar->CorrectSlot() < 0) return false;
      Tap(bar->Slot(bar->CorrectSlot())->gameObject());
    }
    for (int i = 0; i < 600; ++i) {
      auto* cabin = PilotGameState2Manager::Instance();
      if (cabin && cabin->CurrentQuestion()) return true;
      loop.StepFrames(1);
    }
    return false;
  }
  void Count(benchmark::State& state) const {
    const Engine::DrawList& list = Engine::RenderSystem::Get().CurrentDrawList();
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["peak_mb"] = PeakResidentMiB();
  }
};

void BM_PilotCounterFrame(benchmark::State& state) {
  PilotWorld world;
  if (!world.MenuIn()) {
    state.SkipWithError("the pilot game's map menu never came in");
    return;
  }
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) world.loop.StepFrames(1);
  allocations.Report(state);
  world.Count(state);
}
BENCHMARK(BM_PilotCounterFrame)->Unit(benchmark::kMicrosecond);

// The cabin from the start of the first crossing: the pilot's group walking in over 4 s of its
// 5, a fixed 240 frames.
void BM_PilotCabinFrame(benchmark::State& state) {
  PilotWorld world;
  if (!world.Cabin()) {
    state.SkipWithError("the pilot game never reached its cabin");
    return;
  }
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) world.loop.StepFrames(1);
  allocations.Report(state);
  world.Count(state);
}
BENCHMARK(BM_PilotCabinFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

// The reward from 0.3 s (background in, diamonds rising) to 4.3 s, before the diamonds are
// handed back and the screen changes: a fixed 240 frames.
void BM_FinishRewardFrame(benchmark::State& state) {
  TeacherWorld world;
  auto* finish = Game::Scripts::FinishGame::FinishGame::Instance();
  if (!finish) {
    state.SkipWithError("the finish screen is missing");
    return;
  }
  using Skin = Game::Scripts::Anim::CharacterControl::SkinAnim;
  finish->WinGame(Skin::Teacher);
  world.loop.StepSeconds(0.3);
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) world.loop.StepFrames(1);
  allocations.Report(state);
  world.Count(state);
}
BENCHMARK(BM_FinishRewardFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

}  // namespace

BENCHMARK_MAIN();
