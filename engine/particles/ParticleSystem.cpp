/*
 * Runs particle systems from Play to their stop report and hands their particles to the draw list.
 * ParticleSystems::Tick calls Advance on the registered systems, Advance turns the clock
 * difference into seconds, and Simulate ages the old particles before EmitOver adds new ones
 * through EmitOne. Particles are stored in the simulation space; CopyParticles converts them to
 * world space and applies the over-lifetime modules, leaving the stored values alone.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleQuads.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayer.h"

namespace Engine {

namespace {
constexpr double kSlack = 1e-6;  // time is a sum of float steps
// Keeps EmitOver's loop finite: with a duration of 0, a looping cycle would use up no time and
// repeat forever.
constexpr float kMinDuration = 0.01f;
constexpr float kAgeSlack = 1e-5f;  // ages are float sums of steps
}  // namespace

// =============================================================================================
// [SECTION] Control
// =============================================================================================

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_) return;
    ps.MarkClock();
    ps.playing_ = true;
    // Arms the single stopped report; a system fed only through Emit is not armed and ends
    // silently.
    ps.armed_ = true;
    ps.time_ = 0;
    ps.rateCarry_ = 0;
    ps.delayLeft_ = std::max(0.0f, ps.main.startDelay);
    // A fixed randomSeed repeats the same draws on each Play. Otherwise each Play takes a number
    // from the shared generator, so the order in which systems start affects their seeds.
    ps.rng_.Seed(ps.main.autoRandomSeed ? Random::Generator().Next() : ps.main.randomSeed);
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& ps) {
    // No report is fired here, even if no particle is left; the next Simulate finds the list empty
    // and does it.
    ps.playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    if (ps->playing_ || !ps->particles_.empty()) return true;
  }
  return false;
}

// A count of 0 or less emits nothing. Particles beyond maxParticles are dropped, not saved for
// later.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
  ParticleSystems::Get().Add(this);
  // Needed although Play marks the clock too: a system disabled while playing is still playing, so
  // Play returns early, and the whole disabled time would otherwise be simulated in one step.
  MarkClock();
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { ParticleSystems::Get().Remove(this); }

// =============================================================================================
// [SECTION] Simulation
// =============================================================================================

void ParticleSystem::MarkClock() {
  lastNow_ = Time::Now();
  lastUnscaledNow_ = Time::UnscaledNow();
}

void ParticleSystem::Advance() {
  // The clock's own double sums: float frame deltas would drift against burst times. In the
  // frame of Play (or of enabling) the difference is 0, so emission begins with the next frame.
  const double now = Time::Now(), unscaledNow = Time::UnscaledNow();
  const double dt = main.useUnscaledTime ? unscaledNow - lastUnscaledNow_ : now - lastNow_;
  // Both marks move whichever clock is in use, so switching useUnscaledTime causes no jump.
  lastNow_ = now;
  lastUnscaledNow_ = unscaledNow;
  Simulate(dt);
}

void ParticleSystem::Simulate(double seconds) {
  const double step = std::max(0.0, seconds);
  const float dt = static_cast<float>(step);
  // Age and move. Gravity pulls down in the world; a local simulation feels it turned into
  // the emitter's frame.
  Vec3 gravity = kParticleGravity * main.gravityModifier;
  if (main.simulationSpace == ParticleSpace::Local) {
    // With the emitter turned 90 degrees about z, world down (0, -9.81) becomes (-9.81, 0) in its
    // frame.
    gravity = glm::inverse(transform()->Rotation()) * gravity;
  }
  // Survivors keep their order, so the list stays oldest first, as CopyParticles promises.
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime - kAgeSlack) return true;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    return false;
  });

  if (playing_) {
    double left = step;
    if (delayLeft_ > 0) {
      // A step that outlasts the delay emits with the rest: 0.04 s of delay in a 0.1 s step leaves
      // 0.06 s for EmitOver.
      const double used = std::min(left, delayLeft_);
      delayLeft_ -= used;
      left -= used;
      if (delayLeft_ <= kSlack) delayLeft_ = 0;
    }
    if (delayLeft_ == 0) EmitOver(left);
  }

  if (armed_ && !playing_ && particles_.empty()) {
    // Cleared before the call: a listener that plays again arms it anew, and clearing it
    // afterwards would lose that play's report.
    armed_ = false;
    stopped.Invoke(*this);  // last: a listener may play again or destroy the object
  }
}

void ParticleSystem::EmitOver(double seconds) {
  const double duration = std::max(kMinDuration, main.duration);
  // Each pass covers [t0, t1) of one cycle; a burst fires in the pass that holds its time
  // (bursts at or past the duration never fire).
  while (playing_) {
    const double t0 = time_;
    // A step may cross the cycle's end: at 0.9 s of a 1 s loop, a 0.25 s step runs one pass of 0.1
    // s and another of 0.15 s from time 0.
    const double span = std::min(seconds, duration - t0);
    const double t1 = t0 + span;
    rateCarry_ += std::max(0.0f, emission.rateOverTime) * span;
    // At 10 per second and steps of 0.016 s the carry grows by 0.16, so the seventh step reaches
    // 1.12, emits one and keeps 0.12. The slack lets a sum just short of a whole number count, and
    // the clamp below stops that from leaving a negative carry.
    const int byRate = static_cast<int>(std::floor(rateCarry_ + kSlack));
    rateCarry_ = std::max(0.0, rateCarry_ - byRate);
    Emit(byRate);
    for (const ParticleBurst& burst : emission.bursts) {
      const double at = burst.time;
      // Both ends shift by the same slack, so neighbouring passes neither repeat nor skip a burst:
      // one at 0.5 s is left out of the pass ending at 0.5 and fires in the pass starting there.
      if (at >= t0 - kSlack && at < t1 - kSlack) Emit(burst.count);
    }
    time_ = t1;
    seconds -= span;
    if (time_ < duration - kSlack) break;
    // The cycle is over.
    if (!main.loop) {
      playing_ = false;
      break;
    }
    time_ = 0;
    if (seconds <= kSlack) break;  // the next cycle begins with the next step
  }
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  Particle p;
  // Box keeps this upward direction, and Point keeps this origin.
  Vec2 pos(0, 0), dir(0, 1);
  switch (shape.type) {
    case ParticleShape::Point: {
      const float a = rng_.Range(0.0f, 360.0f) * kDegToRad;
      dir = {std::cos(a), std::sin(a)};
      break;
    }
    case ParticleShape::Circle: {
      const float a = rng_.Range(0.0f, 360.0f) * kDegToRad;
      // A draw of 0.25 gives half the radius, and the disc within half the radius holds a quarter
      // of the area.
      const float r = shape.radius * std::sqrt(rng_.Value());  // even over the disc
      dir = {std::cos(a), std::sin(a)};
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      pos = {rng_.Range(-shape.radius, shape.radius), 0};
      const float tilt = rng_.Range(-shape.angle, shape.angle) * kDegToRad;
      dir = {-std::sin(tilt), std::cos(tilt)};
      break;
    }
    case ParticleShape::Box:
      pos = {rng_.Range(-0.5f, 0.5f) * shape.boxSize.x, rng_.Range(-0.5f, 0.5f) * shape.boxSize.y};
      break;
  }
  // These draws share rng_ with the shape above, so reordering them changes what a fixed seed
  // produces.
  const float speed = main.startSpeed.Evaluate(rng_);
  p.lifetime = std::max(0.0f, main.startLifetime.Evaluate(rng_));
  p.size = main.startSize.Evaluate(rng_);
  p.rotation = main.startRotation.Evaluate(rng_);
  p.color = main.startColor.Evaluate(rng_);
  p.position = Vec3(pos, 0);
  p.velocity = Vec3(dir * speed, 0);
  // World particles take the emitter's pose once, at birth, and then ignore its movement. Velocity
  // is turned but not scaled.
  if (main.simulationSpace == ParticleSpace::World) {
    const Transform* t = transform();
    p.position = t->TransformPoint(p.position);
    p.velocity = t->Rotation() * p.velocity;
    p.rotation += t->EulerAngles().z;
  }
  particles_.push_back(p);
}

// =============================================================================================
// [SECTION] Reading the particles
// =============================================================================================

void ParticleSystem::CopyParticles(std::vector<ParticleView>& out) const {
  out.clear();
  out.reserve(particles_.size());
  const Transform* t = transform();
  const bool local = main.simulationSpace == ParticleSpace::Local;
  // Size follows the x scale alone, in both spaces; the absolute value keeps mirrored objects from
  // giving negative sizes.
  const float scale = std::abs(t->LossyScale().x);
  // World particles already got the emitter's angle in EmitOne, so adding it here would count it
  // twice.
  const float turn = local ? t->EulerAngles().z : 0.0f;
  for (const Particle& p : particles_) {
    // A particle born with lifetime 0 can be read before the next step removes it; it counts as
    // fully aged, which avoids dividing by zero.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    ParticleView v;
    v.position = local ? t->TransformPoint(p.position) : p.position;
    v.size =
        p.size * scale * (sizeOverLifetime.enabled ? sizeOverLifetime.curve.Evaluate(life) : 1.0f);
    v.rotation = p.rotation + turn;
    v.color = colorOverLifetime.enabled
                  ? Multiply(p.color, colorOverLifetime.gradient.Evaluate(life))
                  : p.color;
    out.push_back(v);
  }
}

std::vector<ParticleView> ParticleSystem::Particles() const {
  std::vector<ParticleView> out;
  CopyParticles(out);
  return out;
}

// =============================================================================================
// [SECTION] The world's systems
// =============================================================================================

ParticleSystems::ParticleSystems(World& world) {
  world.AddSystem(
      Phase::Animate, [this] { Tick(); }, SystemOrder::kParticles);
}

ParticleSystems& ParticleSystems::Get() { return World::Get().GetService<ParticleSystems>(); }

void ParticleSystems::Remove(ParticleSystem* system) {
  std::erase_if(systems_, [system](const Ref<ParticleSystem>& s) { return !s || s == system; });
}

void ParticleSystems::Tick() {
  // Stop listeners may play, create, disable or destroy systems: walk a copy, check each. The
  // copy's room grows ahead of the list, not one system at a time.
  if (walk_.capacity() < systems_.size()) walk_.reserve(systems_.size() * 2);
  // Systems added by a listener during the walk are not in this copy, so they first advance in the
  // next Tick.
  walk_ = systems_;
  for (const Ref<ParticleSystem>& ref : walk_) {
    ParticleSystem* ps = ref.Get();
    if (!ps || !ps->IsActiveAndEnabled() || ps->gameObject()->DestroyPending()) continue;
    ps->Advance();
  }
  walk_.clear();
  std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
}

// [SECTION] Drawing ---------------------------------------------------------------------------

bool ParticleSystem::IsDrawn() const {
  return !renderer.drawnByCanvas && IsActiveAndEnabled() && ParticleCount() > 0;
}

int ParticleSystem::SortingLayerRank() const {
  const std::uint64_t generation = SortingLayer::Generation();
  // The rank is looked up again only when the layer name or the SortingLayer generation has
  // changed.
  if (layerGeneration_ != generation || layerName_ != renderer.sortingLayer) {
    layerRank_ = SortingLayer::Value(renderer.sortingLayer);
    layerName_ = renderer.sortingLayer;
    layerGeneration_ = generation;
  }
  return layerRank_;
}

float ParticleSystem::SortDepth(const DrawContext& ctx) const {
  const Vec3 p = transform()->Position();
  // GLM indexes [column][row], so this is the z row of worldToScreen applied to the emitter's
  // position: the whole system sorts at one depth, wherever its particles are.
  return ctx.worldToScreen[0][2] * p.x + ctx.worldToScreen[1][2] * p.y +
         ctx.worldToScreen[2][2] * p.z + ctx.worldToScreen[3][2];
}

void ParticleSystem::Draw(DrawContext& ctx) {
  // Rebuilt on each call in particle order, so newer quads are added after older ones.
  BuildParticleQuads(*this, quads_);
  for (const ParticleQuad& q : quads_) {
    const std::array<Vec2, 4> corners = {ctx.ToScreen(q.corners[0]), ctx.ToScreen(q.corners[1]),
                                         ctx.ToScreen(q.corners[2]), ctx.ToScreen(q.corners[3])};
    ctx.list.AddQuad(corners, q.uvs, renderer.texture, q.color);
  }
}

}  // namespace Engine
