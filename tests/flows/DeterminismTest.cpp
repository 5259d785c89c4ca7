// A busy headless scene (tweens with random eases and loops, delayed calls, particles, UI fades)
// run for a few hundred fixed steps: the same seed must give exactly the same final state, and
// another seed another one. This catches anything that reads a clock or iterates by address.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// FNV-1a over the bytes of the values that make up what a player would see.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  void Add(Vec3 v) { Add(&v, sizeof v); }
};

uint64_t RunBusyScene(uint32_t seed) {
  Log::SetConsoleEnabled(false);
  HeadlessConfig config;
  config.seed = seed;
  HeadlessLoop loop(config);
  std::vector<Transform*> movers;
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 40; ++i) {
    auto* go = GameObject::Create("Mover");
    movers.push_back(go->transform());
    const Vec3 to(Random::Range(-5.0f, 5.0f), Random::Range(-3.0f, 3.0f), 0);
    const auto ease = static_cast<Ease>(Random::Range(1, static_cast<int>(Ease::InOutBounce) + 1));
    TransformTweens::Move(go->transform(), to, Random::Range(0.2f, 2.0f))
        .SetEase(ease)
        .SetLoops(Random::Range(-1, 4), static_cast<LoopType>(Random::Range(0, 3)));
    if (i % 3 == 0) {
      TransformTweens::Jump(go->transform(), to * 0.5f, 1.5f, 2, 1.2f);
      Tweens::DelayedCall(Random::Range(0.1f, 3.0f), [t = Ref<Transform>(go->transform())] {
        if (t) TransformTweens::Scale(t.Get(), Vec3(2, 2, 1), 0.5f);
      });
    }
  }
  for (int i = 0; i < 4; ++i) {
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.startSpeed = MinMaxFloat{1.0f, 4.0f};
    ps->main.startLifetime = MinMaxFloat{0.5f, 1.5f};
    ps->emission.rateOverTime = 30;
    ps->shape.type = ParticleShape::Cone;
    ps->Play();
    systems.push_back(ps);
  }
  loop.StepFrames(300);

  Hash hash;
  for (Transform* t : movers) {
    hash.Add(t->Position());
    hash.Add(t->LocalScale());
  }
  std::vector<ParticleView> views;
  for (ParticleSystem* ps : systems) {
    ps->CopyParticles(views);
    for (const ParticleView& v : views) {
      hash.Add(v.position);
      hash.Add(&v.size, sizeof v.size);
    }
  }
  return hash.value;
}

TEST(Determinism, TheSameSeedGivesTheSameFinalStateAndAnotherSeedAnother) {
  const uint64_t first = RunBusyScene(7);
  EXPECT_EQ(RunBusyScene(7), first);
  EXPECT_NE(RunBusyScene(8), first);
}

}  // namespace
