/*
 * Maps sorting layer names to ranks, a rank being the name's position in the current world's
 * table. The generation counter is shared by all tables and rises whenever one is made or
 * replaced, so ranks cached elsewhere can be recognised as out of date.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Global, so that a renderer asks without a service lookup; a new world's table bumps it too.
uint64_t g_generation = 1;

struct SortingLayerTable : Service {
  explicit SortingLayerTable(World&) { ++g_generation; }
  std::vector<std::string> names{SortingLayer::kDefault};
  std::set<std::string, std::less<>> reported;  // unknown names already logged
};

SortingLayerTable& Table() { return World::Get().GetService<SortingLayerTable>(); }

}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
  // The default layer must be in the table, because Value falls back to it. Given {"A", "B"}, it
  // is put in front and the ranks become 0, 1 and 2.
  if (std::find(names.begin(), names.end(), kDefault) == names.end()) {
    names.insert(names.begin(), kDefault);
  }
  auto& table = Table();
  table.names = std::move(names);
  table.reported.clear();
  ++g_generation;
}

const std::vector<std::string>& SortingLayer::Layers() { return Table().names; }

int SortingLayer::Value(std::string_view name) {
  auto& table = Table();
  for (size_t i = 0; i < table.names.size(); ++i) {
    if (table.names[i] == name) return static_cast<int>(i);
  }
  // insert reports true only for a new entry, so each unknown name is logged once until SetLayers
  // clears the set.
  if (table.reported.insert(std::string(name)).second) {
    Log::Error(
        fmt::format("Unknown sorting layer '{}'; drawn in '{}'. Add it with "
                    "SortingLayer::SetLayers",
                    name, kDefault));
  }
  return Value(kDefault);
}

uint64_t SortingLayer::Generation() { return g_generation; }

}  // namespace Engine
