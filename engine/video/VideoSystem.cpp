#include "engine/video/VideoSystem.h"

#include "engine/video/VideoPlayer.h"

namespace Engine {

VideoSystem::VideoSystem(World& world) {
  world.AddSystem(
      Phase::Animate, [this] { Tick(); }, SystemOrder::kVideo);
}

VideoSystem& VideoSystem::Get() { return World::Get().GetService<VideoSystem>(); }

void VideoSystem::Add(VideoPlayer* player) { players_.emplace_back(player); }

void VideoSystem::Remove(VideoPlayer* player) {
  std::erase_if(players_, [player](const Ref<VideoPlayer>& p) { return !p || p == player; });
}

void VideoSystem::Tick() {
  // Listeners of a player may enable, disable or destroy players: walk a copy, check each.
  const std::vector<Ref<VideoPlayer>> players = players_;
  for (const Ref<VideoPlayer>& ref : players) {
    VideoPlayer* player = ref.Get();
    if (player && player->IsActiveAndEnabled()) player->Advance();
  }
  std::erase_if(players_, [](const Ref<VideoPlayer>& p) { return !p; });
}

}  // namespace Engine
