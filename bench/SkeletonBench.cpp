// One character's skeleton per frame: advancing its animation state, posing its bones and
// slots, and adding its quads to the draw list (goal < 5 us a frame). The skeleton is shaped
// like the characters' shared body: 22 bones, 24 slots, an animation that turns every bone,
// moves and squashes a few and blinks the eyes. Set TJ_BENCH_SKELETON to a skeleton name found
// under the resource directories of TJ_BENCH_SKELETON_DIR (a content/resources and a baked
// directory, separated by ':') to time a real character instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include "engine/render/DrawList.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonInstance.h"

using namespace Engine;

namespace {

// Builds the skeleton as JSON text: one pass over the bones fills the bone list and their
// timelines, one over the slots fills the slots and the skin, and the last format joins the four
// pieces. Every item but the first puts a comma before itself, so no list ends in one.
std::string BodyJson() {
  const char* bones[] = {"root",  "hip",   "spine", "chest", "neck",  "head",  "earL",  "earR",
                         "armUL", "armLL", "handL", "armUR", "armLR", "handR", "legUL", "legLL",
                         "footL", "legUR", "legLR", "footR", "tail",  "hat"};
  // Read by the same index as bones, so both arrays must keep their order and length; each parent
  // stands earlier in the list than its children, and only the root has none.
  const char* parents[] = {"",      "root",  "hip",   "spine", "chest", "neck",  "head", "head",
                           "chest", "armUL", "armLL", "chest", "armUR", "armLR", "hip",  "legUL",
                           "legLL", "hip",   "legUR", "legLR", "hip",   "head"};
  std::string b, slots, skin, timelines;
  for (int i = 0; i < 22; ++i) {
    b += fmt::format("{}{{\"name\": \"{}\"{}, \"y\": {}}}", i ? "," : "", bones[i],
                     i ? fmt::format(", \"parent\": \"{}\"", parents[i]) : "", i ? 20 : 0);
    // The turn peaks at 5 + i, from 5 for the root to 26 for the hat, and is 0 at both ends, so
    // the last pose meets the first. Bones 0, 4, 8, 12, 16 and 20 also move and squash. Their
    // extra text is an argument, not part of the format, so its braces stay single.
    timelines += fmt::format(
        "{}\"{}\": {{\"rotate\": [{{\"time\": 0, \"value\": 0, \"curve\": \"InOutSine\"}}, "
        "{{\"time\": 0.5, \"value\": {}, \"curve\": [0.3, 0, 0.7, 1]}}, {{\"time\": 1, \"value\": "
        "0}}]"
        "{}}}",
        i ? "," : "", bones[i], 5 + i,
        i % 4 == 0 ? ", \"translate\": [{\"time\": 0}, {\"time\": 0.5, \"y\": 8}, {\"time\": 1}],"
                     " \"scale\": [{\"time\": 0}, {\"time\": 0.5, \"x\": 1.05, \"y\": 0.95}, "
                     "{\"time\": 1}]"
                   : "");
  }
  for (int i = 0; i < 24; ++i) {
    // With 24 slots on 22 bones the index wraps: s22 goes on the root and s23 on the hip.
    const char* bone = bones[i % 22];
    slots += fmt::format("{}{{\"name\": \"s{}\", \"bone\": \"{}\", \"attachment\": \"a\"}}",
                         i ? "," : "", i, bone);
    skin += fmt::format(
        "{}\"s{}\": {{\"a\": {{\"picture\": \"BenchPart\", \"x\": 3, \"rotation\": 10}},"
        " \"b\": {{\"picture\": \"BenchPart\", \"scaleY\": 0.2}}}}",
        i ? "," : "", i);
  }
  // Slot s5, on the head, shows the flattened "b" from 0.6 to 0.7 s, then "a" again.
  return fmt::format(R"({{"bones": [{}], "slots": [{}], "skins": {{"default": {{ {} }} }},
    "animations": {{"IDLE": {{"duration": 1, "bones": {{ {} }},
      "slots": {{"s5": {{"attachment": [{{"time": 0.6, "name": "b"}}, {{"time": 0.7, "name": "a"}}]}}}},
      "events": [{{"time": 0.25, "name": "step"}}, {{"time": 0.75, "name": "step"}}]}}}}}})",
                     b, slots, skin, timelines);
}

void BM_CharacterSkeletonFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  HeadlessConfig config;
  config.width = 1920;
  config.height = 1080;
  HeadlessLoop loop(config);
  SpriteDef def;
  def.name = "BenchPart";
  // Only a name and a size, no pixels: the quads are listed here but never rendered.
  def.texture = std::make_shared<Texture>("BenchPart", 120, 160);
  def.rect = {0, 0, 120, 160};
  Sprites::Add(def);
  Resources::AddJson("skeletons/BenchBody", BodyJson());
  SkeletonSetup setup;
  setup.skeletonDataName = "BenchBody";
  setup.startingAnimation = "IDLE";
  if (const char* dirs = std::getenv("TJ_BENCH_SKELETON_DIR")) {
    std::string list = dirs;  // directories separated by ':'
    for (size_t at = 0; at <= list.size();) {
      // A missing ':' gives npos, which min turns into the list's end. For "a:b" the parts are 0
      // to 1 and 2 to 3, then at is 4 and the loop stops; empty parts are skipped.
      const size_t end = std::min(list.find(':', at), list.size());
      if (end > at) Resources::AddSearchPath(list.substr(at, end - at));
      at = end + 1;
    }
  }
  if (const char* name = std::getenv("TJ_BENCH_SKELETON")) setup.skeletonDataName = name;
  SkeletonInstance instance;
  if (!instance.Initialize(setup)) {
    state.SkipWithError("the skeleton was refused");
    return;
  }
  int events = 0;
  instance.AnimationState()->EventFired.Add([&](TrackEntry&, const EventData&) { ++events; });
  DrawList list;
  const Mat4 toScreen = glm::translate(Mat4(1.0f), Vec3(960, 100, 0));
  for (auto _ : state) {
    // Emptied every iteration, so the quads counter below reads one frame's commands, not a
    // running total.
    list.Reset(1920, 1080);
    instance.Advance(1.0f / 60.0f);
    instance.Draw(list, toScreen, Color::White());
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["quads"] = static_cast<double>(list.commands.size());
  state.counters["bones"] = static_cast<double>(instance.Skeleton()->Bones().size());
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_CharacterSkeletonFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
