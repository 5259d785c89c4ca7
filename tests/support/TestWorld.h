// A fresh world per test: fixed 1/60 s step, seed 1, settings in memory, console log off.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"

namespace TestSupport {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetConsoleEnabled(false);
    loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
  }
  void TearDown() override { loop_.reset(); }

  virtual Engine::HeadlessConfig Config() { return {}; }

  Engine::World& world() { return loop_->GetWorld(); }
  void Frames(int n) { loop_->StepFrames(n); }
  void Seconds(double s) { loop_->StepSeconds(s); }
  /// Destroys the world early (to test what outlives it); the fixture then has none.
  void EndWorld() { loop_.reset(); }

  Engine::LogCapture log;
  std::unique_ptr<Engine::HeadlessLoop> loop_;
};

}  // namespace TestSupport
