// ParticleSystem: a component that emits and moves simple particles (sprites with a position,
// size, rotation and colour). Settings are plain modules that content builders fill in, as
// `ps->main.duration = 1;`. The simulation runs in the Animate phase (SystemOrder::kParticles)
// on the game's scaled time (or real time), and draws its randomness from a generator seeded
// from Engine::Random at each Play, so a run with the same world seed is the same.
//
// One step: particles age and move (and die at their lifetime), then new ones are emitted (by
// rate and by bursts), born at age 0. A play begun during frame N (or between frames N and N+1)
// first emits in frame N+1; a particle of lifetime L born in frame N is gone in frame N + L/step.
// `stopped` fires once when a played system has stopped emitting (by Stop or at the end of a
// non-looping duration) and its last particle is gone.
//
// [SECTION] Settings  [SECTION] Control  [SECTION] Reading the particles
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class ParticleSpace { Local, World };
enum class ParticleShape { Point, Circle, Cone, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// The pull every system's gravity modifier scales (units per second squared).
inline const Vec3 kParticleGravity{0.0f, -9.81f, 0.0f};

struct ParticleBurst {
  float time = 0;  ///< seconds into each cycle of the duration
  int count = 1;
};

// [SECTION] Settings --------------------------------------------------------------------------

struct ParticleMain {
  float duration = 5.0f;  ///< one emission cycle, seconds (at least 0.01)
  bool loop = true;
  bool playOnAwake = true;  ///< plays each time the system becomes enabled and active
  float startDelay = 0;     ///< seconds between Play and the first emission
  MinMaxFloat startLifetime{5.0f};
  MinMaxFloat startSpeed{5.0f};
  MinMaxFloat startSize{1.0f};
  MinMaxFloat startRotation{0.0f};  ///< degrees about z
  MinMaxColor startColor{Color::White()};
  float gravityModifier = 0;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  bool autoRandomSeed = true;  ///< seed from Engine::Random at each Play; else `randomSeed`
  uint32_t randomSeed = 0;
};

struct ParticleEmission {
  float rateOverTime = 10.0f;  ///< particles per second
  std::vector<ParticleBurst> bursts;
};

/// Where particles are born and which way they fly, in the system's local space (x/y plane).
struct ParticleShapeModule {
  ParticleShape type = ParticleShape::Cone;
  float radius =
      1.0f;  ///< Circle: within this radius, flying outwards; Cone: the base's half width
  float angle = 25.0f;  ///< Cone: the largest tilt from local +y, degrees
  Vec2 boxSize{1, 1};   ///< Box: within this box, flying along +y
  // Point: at the origin, flying in a random direction.
};

struct ParticleSizeOverLifetime {
  bool enabled = false;
  FloatCurve curve;  ///< multiplies the start size
};

struct ParticleColorOverLifetime {
  bool enabled = false;
  ColorGradient gradient;  ///< multiplies the start colour
};

struct ParticleRendererSettings {
  TextureRef texture;   ///< null draws flat squares
  Rect uv{0, 0, 1, 1};  ///< part of the texture, (0, 0) its top-left
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
};

/// One live particle as drawn: world position, world size, rotation about z in degrees.
struct ParticleView {
  Vec3 position{0, 0, 0};
  float size = 0;
  float rotation = 0;
  Color color;
};

/// A particle system draws itself in the world (every camera), sorted as a renderer by
/// `renderer.sortingLayer` and `renderer.sortingOrder`.
class ParticleSystem : public Component, public Drawable {
 public:
  ParticleMain main;
  ParticleEmission emission;
  ParticleShapeModule shape;
  ParticleSizeOverLifetime sizeOverLifetime;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleRendererSettings renderer;

  /// Fires once when a played system has stopped and its last particle is gone. Listeners may
  /// do anything, including playing it again or destroying its object.
  Event<ParticleSystem&> stopped;

  // [SECTION] Control ---------------------------------------------------------------------------

  /// Starts emitting from the start of the duration (after the start delay). A system already
  /// playing goes on as it was. With `withChildren`, every particle system below too.
  void Play(bool withChildren = true);
  /// Stops emitting; live particles play out, or are removed with StopEmittingAndClear.
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Removes every live particle (emission goes on if playing).
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);

  /// Played and not stopped (start delay included).
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_; }
  /// Playing or holding live particles (or a child that is).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle of the duration.
  float Time() const { return static_cast<float>(time_); }

  // [SECTION] Reading the particles ------------------------------------------------------------

  /// The live particles in world space, oldest first, into `out` (replacing what it held).
  void CopyParticles(std::vector<ParticleView>& out) const;
  std::vector<ParticleView> Particles() const;

  /// Advances the system by `seconds` (the frame calls this; tests and tools may too).
  void Simulate(double seconds);

  // Drawable
  Space DrawSpace() const override { return Space::World; }
  bool IsDrawn() const override;
  int SortingLayerRank() const override;
  int SortingOrder() const override { return renderer.sortingOrder; }
  float SortDepth(const DrawContext& ctx) const override;
  std::uint64_t SortAge() const override { return InstanceId(); }
  void Draw(DrawContext& ctx) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable int layerRank_ = 0;
  mutable std::string layerName_;
  mutable std::uint64_t layerGeneration_ = 0;
  std::vector<ParticleQuad> quads_;  // reused by Draw

  struct Particle {
    Vec3 position{0, 0, 0};  // in the simulation space
    Vec3 velocity{0, 0, 0};
    float rotation = 0;
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
  };
  friend class ParticleSystems;
  void MarkClock();
  void Advance();  // one frame's step, by the world's clock
  void EmitOver(double seconds);
  void EmitOne();
  template <class F>
  void ForEachSystem(bool withChildren, F fn);

  std::vector<Particle> particles_;
  Rng rng_;
  bool playing_ = false;
  bool armed_ = false;  // played since the last stop report
  double time_ = 0;
  double delayLeft_ = 0;
  double rateCarry_ = 0;                      // fractional particles owed by the rate
  double lastNow_ = 0, lastUnscaledNow_ = 0;  // the clock at the last step
};

}  // namespace Engine
