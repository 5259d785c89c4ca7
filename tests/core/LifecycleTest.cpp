#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class Probe : public Behaviour {
 protected:
  void Update() override { ++updates; }
 public:
  int updates = 0;
};

class LifecycleTest : public TestSupport::WorldTest {};

TEST_F(LifecycleTest, Smoke) {
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  Frames(3);
  EXPECT_EQ(p->updates, 3);
}

}  // namespace
