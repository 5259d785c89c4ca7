// The skeleton loader on any file, and on a file that extends any base ("Fuzz" and "Base" are
// the two halves of the input, split at "\n---\n"); what loads is posed and animated.
#include <cstdint>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietLog();
  const auto [file, base] = Fuzz::Split(Fuzz::Text(data, size));
  Engine::World world;
  // Two pictures a file may name; without a decoder they have their listed size and no pixels.
  Engine::Resources::AddJson("pictures", R"({"pictures": [
      {"name": "Head", "file": "Head.png", "width": 40, "height": 30},
      {"name": "Arm", "file": "Arm.png", "width": 8, "height": 0}]})");
  Engine::Resources::AddJson("skeletons/Fuzz", std::string(file));
  if (!base.empty()) Engine::Resources::AddJson("skeletons/Base", std::string(base));
  std::shared_ptr<const Engine::SkeletonData> loaded = Engine::SkeletonData::Load("Fuzz");
  Fuzz::Require(Engine::SkeletonData::Load("Fuzz") == loaded, "a load is remembered");
  if (!loaded) return 0;
  Engine::Skeleton skeleton(loaded);
  Engine::AnimationState state(loaded);
  for (const Engine::SkinData& skin : loaded->Skins()) skeleton.SetSkin(skin.name);
  for (const Engine::Animation& animation : loaded->Animations()) {
    state.SetAnimation(0, animation.name, true);
    for (float step : {0.0f, 0.016f, 0.5f, 3.0f}) {
      state.Update(step);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
    }
  }
  return 0;
}
