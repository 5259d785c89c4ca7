// ParticleSystemCallMaster: the catalogue and player of the short celebratory bursts (stars,
// sparkles, confetti) played by name on top of UI elements. It is the data asset
// "ParticleSystem Settings": a list of effect templates, each with a pool, so bursts reuse
// their objects; a burst goes back to its pool by itself once its particles are gone.
//
//   auto fx = ParticleSystemCallMaster::Instance()->PlayParticle(button->Parent(), "StarFx",
//                                                                rect->AnchorMax(),
//                                                                rect->AnchoredPosition());
//
// The asset's JSON: {"parsP": [{"template": "StarFx"}, ...]}; each name is a registered
// template whose root carries a ParticleObj and a particle system (the root's name is the
// effect's name). Pooled objects are parked under "Particle trans", a child of the persistent
// root DDOL, which also runs the end-of-frame starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/common/ObjectPool.h"
#include "game/effects/ParticleObj.h"

namespace Zenk::Effect {

class ParticleSystemCallMaster {
 public:
  /// The resource name of the asset.
  static constexpr const char* kAssetName = "ParticleSystem Settings";

  /// What a burst's handle reads, made afresh at each use.
  struct ParticleInfo {
    std::string parName;
    /// The pooled object (it stays after the burst is spent, while the object lives).
    Engine::Ref<ParticleObj> particleObj;
    bool able = false;     ///< the burst is still out: not yet back in its pool
    bool started = false;  ///< its particle system has been started (at the end of its frame)
  };

  /// The handle of one burst: its pooled object's Ref (a generational handle) and the number of
  /// the object's play it was made for, so a plain value to copy and keep. Once the burst has
  /// gone back to its pool, or its object is gone, `able` reads false for every copy, even
  /// after the object plays again for another burst. `handle->able` reads the burst now.
  class ParticleInfoRef {
   public:
    ParticleInfoRef() = default;
    ParticleInfoRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): "no burst"
    /// True for the handle of a burst that was played (spent or not).
    explicit operator bool() const { return static_cast<bool>(obj_.Id()); }
    bool operator==(std::nullptr_t) const { return !*this; }

    /// The burst as it is now.
    ParticleInfo Read() const;
    struct View {
      ParticleInfo info;
      const ParticleInfo* operator->() const { return &info; }
    };
    View operator->() const { return {Read()}; }

   private:
    friend class ParticleSystemCallMaster;
    Engine::Ref<ParticleObj> obj_;
    uint64_t play_ = 0;
    std::string name_;
  };

  /// One catalogue entry: an effect template and its pool.
  struct ParticleEntry {
    /// The template's name as the asset gives it.
    std::string templateName;
    /// The effect template (`template` in the design; a C++ keyword); null when the name is
    /// not registered.
    Engine::TemplateRef templateObj;
    /// Shared so that a burst's deferred start and stop report hold it weakly: they reach the
    /// pool they came from while it lives, whatever becomes of the catalogue's entries.
    std::shared_ptr<Common::ObjectPool> pool;

    /// The effect's name: the template's.
    const std::string& Name() const { return templateName; }

    ParticleInfoRef Play(Engine::GameObject* parent);
    /// Plays, then places the burst as a UI element of `parent`: both anchors `anchor`,
    /// anchored position `pos`.
    ParticleInfoRef Play(Engine::GameObject* parent, Engine::Vec2 anchor, Engine::Vec2 pos);
    /// Takes an object from the pool and hangs it at the origin of `parent`; its system starts
    /// at the end of this frame. Null when no object can be had.
    ParticleInfoRef PlayBase(Engine::GameObject* parent);
    /// Stops a playing burst early; it then goes back like any other. Ignores spent handles.
    void Stop(const ParticleInfoRef& par);
    /// Hands the burst's object back to the pool, once: later calls and spent handles do nothing.
    void Remove(const ParticleInfoRef& par);
  };

  std::vector<ParticleEntry> parsP;

  /// The asset, set up on first use. Never null: when the asset is missing (logged) an empty
  /// catalogue stands in and nothing plays.
  static ParticleSystemCallMaster* Instance();

  /// Plays the named effect (exact name) as a child of `parent` at its origin. Null when no
  /// entry has that name.
  ParticleInfoRef PlayParticle(Engine::GameObject* parent, std::string_view particleName);
  /// The same, then anchored on `parent` at `anchor` with anchored position `pos`.
  ParticleInfoRef PlayParticle(Engine::GameObject* parent, std::string_view particleName,
                               Engine::Vec2 anchor, Engine::Vec2 pos);
  /// Stops a playing burst early; spent or empty handles are ignored.
  void StopParticle(const ParticleInfoRef& par);

  /// The first entry of that name, or null.
  ParticleEntry* Find(std::string_view particleName);
  /// The parking place of pooled effect objects.
  Engine::Transform* trans() const;

 private:
  void Setup();
  static void GiveBack(Common::ObjectPool* pool, const ParticleInfoRef& par);
};

void from_json(const Engine::Json& j, ParticleSystemCallMaster::ParticleEntry& e);
void from_json(const Engine::Json& j, ParticleSystemCallMaster& m);

}  // namespace Zenk::Effect
