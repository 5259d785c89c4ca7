// One frame of the real game, headless at 1920x1080: every update, tween, skeleton, particle
// and the draw list the renderer gets (rasterising is the renderer's own cost, timed by
// render_bench). The busiest screens: the teacher game waiting for an answer (five animated
// characters, the board, four bubbles, the banner), the police game searching (five hidden
// characters, eight covers, the board of faces, the banner), the doctor game's question, the
// pilot game's counter (the customer and the seller, the desk, the map menu in) and its cabin
// while the pilot's group walks in, order game 1's placing shelf with a drag in progress, the
// shop counter with its money bar open, the firefighter's toy in the air over four fires and
// the spray, and the finish reward while its diamonds rise and pop
// (goal: under 2 ms a frame, an eighth of a 60 Hz frame). allocs/frame counts the heap
// allocations of the timed frames (goal: 0; TJ_ALLOC_STACKS=1 prints where each one comes
// from, see bench/AllocationCounter.h). The counter
// peak_mb is the process's peak resident memory so far (pictures decoded, sounds loaded; goal
// under 256 MB, a safe share of a 2 GB phone).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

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
#include "game/minigames/fireman/FireManManager.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/order1/OrderGame1Drag.h"
#include "game/minigames/order1/OrderGame1Manager.h"
#include "game/minigames/order1/OrderGame1OrderControl.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"
#include "game/minigames/order1/OrderGame1Target.h"
#include "game/minigames/order2/OptionMoneyController.h"
#include "game/minigames/order2/OrderGame2Manager.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"
#include "game/minigames/order2/OrderGame2State1Manager.h"
#include "game/minigames/order2/OrderGame2State2Manager.h"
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

  explicit PilotWorld(const char* level = "PILOT") {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
    Engine::HeadlessAudio::Install();
    Engine::HeadlessVideo::Install();
    Content::RegisterAll();
    Game::Scripts::MasterManager::Instance()->SetCurrentLevel(level);
    Engine::SceneManager::LoadSceneAsync("Gameplay");
    if (std::string_view(level) != "PILOT") return;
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

/// The shop counter with its money bar open: the wanted thing found on the shelf, the fade back
/// to the counter, the price in the seller's bubble, the ring turning round the price on the bar
/// and the three notes in, waiting for the right one.
void BM_ShopCounterMoneyBarFrame(benchmark::State& state) {
  using namespace Game::Scripts::OrderGame2;
  PilotWorld world("ORDER2");  // the same headless world, on the shop counter's level
  auto begun = [] {
    return OrderGame2Manager::Instance() && OrderGame2Manager::Instance()->HasBegun();
  };
  for (int i = 0; i < 600 && !begun(); ++i) world.loop.StepFrames(1);
  OrderGame2Manager* game = OrderGame2Manager::Instance();
  auto shelfIn = [&] {
    return game->state2->gameObject()->ActiveInHierarchy() && !game->phaseSwitch->IsSwitching();
  };
  for (int i = 0; game && i < 900 && !shelfIn(); ++i) world.loop.StepFrames(1);
  Engine::Image* wanted = game ? game->state2->shelves->SlotOf(game->Question()) : nullptr;
  if (!wanted) {
    state.SkipWithError("the shop counter's shelf never came");
    return;
  }
  world.Tap(wanted->gameObject());
  world.loop.StepSeconds(1.5 + 0.4 + 3.0 + 0.5 + 2.0);  // the bar open, its notes in
  OptionMoneyController* bar = game->state1->optionMoney.Get();
  if (!bar || bar->transform()->LocalScale().x != 1.0f) {
    state.SkipWithError("the shop counter's money bar never opened");
    return;
  }
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) world.loop.StepFrames(1);
  allocations.Report(state);
  world.Count(state);
}
BENCHMARK(BM_ShopCounterMoneyBarFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);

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

// The firefighter game at its busiest: a toy in the air, the hose spraying and the four fires
// flickering (in play the fires come after the toys; here they are armed together): the
// second of the toy's jump, a fixed 60 frames.
void BM_FireManToyFiresSprayFrame(benchmark::State& state) {
  using Game::Scripts::FireMan::FireManManager;
  GameWorld world("FIREMAN");
  for (int i = 0; i < 600 && !FireManManager::Instance(); ++i) world.loop.StepFrames(1);
  FireManManager* game = FireManManager::Instance();
  if (!game || !game->fireControl || !game->toys || !game->fireControl->waterSpray) {
    state.SkipWithError("the firefighter game did not open");
    return;
  }
  world.loop.StepSeconds(3.2);  // the pair has run in
  game->StartGame();
  game->AddListenerFire();
  game->fireControl->waterSpray->Play();
  for (int i = 0; i < 120 && !game->toys->Landing(); ++i) world.loop.StepFrames(1);
  world.loop.StepSeconds(0.35);  // the fires grown and flickering, the toy halfway up
  if (!game->toys->Landing() || game->fireControl->Burning() != 4) {
    state.SkipWithError("no toy in the air over four fires");
    return;
  }
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) world.loop.StepFrames(1);
  allocations.Report(state);
  world.Count(state);
}
BENCHMARK(BM_FireManToyFiresSprayFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);
/// Order game 1 on its level, played by taps through the card and the first shelf to the
/// placing phase; Hold() then picks up the first item and drags it half way to its silhouette.
struct OrderGame1World {
  Engine::HeadlessLoop loop{Engine::HeadlessConfig{
      .seed = 7, .step = 1.0 / 60, .dataDir = "", .width = 1920, .height = 1080}};

  OrderGame1World() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
    Engine::HeadlessAudio::Install();
    Engine::HeadlessVideo::Install();
    Content::RegisterAll();
    Game::Scripts::MasterManager::Instance()->SetCurrentLevel("ORDER1");
    Engine::SceneManager::LoadSceneAsync("Gameplay");
  }
  static Engine::Vec2 Centre(Engine::GameObject* go) {
    const std::optional<Engine::Rect> at = go ? Engine::ScreenRectOf(*go) : std::nullopt;
    return at ? at->Center() : Engine::Vec2(0);
  }
  void Tap(Engine::GameObject* go) {
    Engine::InputFeed::PointerDown(0, Centre(go));
    loop.StepFrames(1);
    Engine::InputFeed::PointerUp(0, Centre(go));
    loop.StepFrames(1);
  }
  /// True once the first item is held half way along its drag.
  bool Hold() {
    using namespace Game::Scripts::OrderGame1;
    OrderGame1Manager* game = nullptr;
    for (int i = 0; i < 600 && !(game = OrderGame1Manager::Instance()); ++i) loop.StepFrames(1);
    if (!game) return false;
    loop.StepSeconds(4);  // the reveal, the walk in, the card
    Tap(game->orderControl->doneButton.Get());
    loop.StepSeconds(1.2);
    for (const auto& wanted : game->CorrectSprites()) {
      Engine::Image* slot = game->ShelfSlotOf(wanted);
      if (!slot) return false;
      Tap(slot->gameObject());
      loop.StepSeconds(1.0);
    }
    for (int i = 0; i < 900 && !(game->IsPlacing() && !game->phaseSwitch->IsSwitching()); ++i) {
      loop.StepFrames(1);
    }
    OrderGame1ShelvesState2Control* placing = game->shelvesControlState2.Get();
    if (!game->IsPlacing() || !placing || !placing->Item(0)) return false;
    from = Centre(placing->Item(0)->gameObject());
    to = Centre(placing->SilhouetteOf(0)->gameObject());
    Engine::InputFeed::PointerDown(0, from);
    loop.StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
      Engine::InputFeed::PointerMove(0, from + (to - from) * (0.05f * static_cast<float>(i)));
      loop.StepFrames(1);
    }
    return true;
  }
  Engine::Vec2 from{0}, to{0};
};

// A drag in progress in order game 1's placing phase: the item under a finger held still
// (argument 0) or moving a little, one pixel to and fro each frame (argument 1), over the
// placing shelf.
void BM_OrderGame1DragFrame(benchmark::State& state) {
  OrderGame1World world;
  if (!world.Hold()) {
    state.SkipWithError("order game 1 never reached its placing phase");
    return;
  }
  const Engine::Vec2 held = world.from + (world.to - world.from) * 0.5f;
  int frame = 0;
  AllocationCounter::AllocationWatch allocations;
  for (auto _ : state) {
    const bool moved = state.range(0) != 0 && (frame & 1);
    ++frame;
    Engine::InputFeed::PointerMove(0, held + Engine::Vec2(moved ? 1.0f : 0.0f, 0));
    world.loop.StepFrames(1);
  }
  allocations.Report(state);
  const Engine::DrawList& list = Engine::RenderSystem::Get().CurrentDrawList();
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["peak_mb"] = PeakResidentMiB();
}
BENCHMARK(BM_OrderGame1DragFrame)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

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
