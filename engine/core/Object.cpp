#include "engine/core/Object.h"

namespace Engine {
namespace {
uint64_t NextInstanceId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), token_(std::make_shared<detail::LifeToken>()) {
  token_->target = this;
}

Object::~Object() { token_->target = nullptr; }

}  // namespace Engine
