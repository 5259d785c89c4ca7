#include "game/effects/ParticleSystemCallMaster.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/common/DDOL.h"
#include "game/common/DelayCallMaster.h"
#include "game/common/LoadSource.h"

namespace Zenk::Effect {

using Engine::GameObject;
using Engine::Ref;

namespace {

constexpr const char* kTransName = "Particle trans";

// The loaded asset of this world and its parking object.
struct ParticleMasterState final : Engine::Service {
  explicit ParticleMasterState(Engine::World&) {}
  bool setUp = false;
  ParticleSystemCallMaster* asset = nullptr;
  ParticleSystemCallMaster standIn;
  Ref<GameObject> trans;
};

ParticleMasterState& State() { return Engine::World::Get().GetService<ParticleMasterState>(); }

}  // namespace

// Hands a burst's object back to `pool` (null: the pool is gone), once: later calls and spent
// handles do nothing.
void ParticleSystemCallMaster::GiveBack(Common::ObjectPool* pool, const ParticleInfoRef& par) {
  if (!par->able) return;
  ParticleObj* po = par.obj_.Get();
  po->handedOut_ = false;
  GameObject* obj = po->gameObject();
  obj->SetActive(false);
  if (pool) pool->RemoveObj(obj);
}

ParticleSystemCallMaster::ParticleInfo ParticleSystemCallMaster::ParticleInfoRef::Read() const {
  ParticleInfo info;
  info.parName = name_;
  info.particleObj = obj_;
  const ParticleObj* po = obj_.Get();
  info.able = po && po->play_ == play_ && po->handedOut_;
  info.started = info.able && po->started_;
  return info;
}

namespace {

ParticleSystemCallMaster& Current(ParticleMasterState& s) { return s.asset ? *s.asset : s.standIn; }

}  // namespace

// [SECTION] Set-up --------------------------------------------------------------------------------

ParticleSystemCallMaster* ParticleSystemCallMaster::Instance() {
  ParticleMasterState& s = State();
  if (!s.setUp) {
    s.setUp = true;
    s.asset = Common::LoadSource::LoadObject<ParticleSystemCallMaster>(kAssetName);
    if (!s.asset) {
      Engine::Log::Error(fmt::format(
          "ParticleSystemCallMaster: the data asset \"{}\" is missing (content/resources/{}.json)"
          "; no effect will play",
          kAssetName, kAssetName));
    }
  }
  ParticleSystemCallMaster& m = Current(s);
  // The parking object lives for the run; should it ever be gone, its pooled objects went with
  // it, so the pools start afresh under a new one.
  if (!s.trans) m.Setup();
  return &m;
}

void ParticleSystemCallMaster::Setup() {
  ParticleMasterState& s = State();
  // Under the persistent root, so the parked objects live across scenes.
  GameObject* trans = GameObject::Create(kTransName, Common::DDOL::Instance()->gameObject());
  s.trans = trans;
  for (ParticleEntry& e : parsP) {
    e.templateObj = Common::LoadSource::LoadObject<Engine::Template>(e.templateName);
    if (!e.templateObj) {
      Engine::Log::Error(
          fmt::format("ParticleSystemCallMaster: no effect template named \"{}\"; it will not play",
                      e.templateName));
    }
    e.pool = std::make_shared<Common::ObjectPool>(e.templateObj, trans->transform());
  }
}

Engine::Transform* ParticleSystemCallMaster::trans() const {
  GameObject* t = State().trans.Get();
  return t ? t->transform() : nullptr;
}

// [SECTION] Playing -------------------------------------------------------------------------------

ParticleSystemCallMaster::ParticleEntry* ParticleSystemCallMaster::Find(
    std::string_view particleName) {
  for (ParticleEntry& e : parsP) {
    if (e.Name() == particleName) return &e;
  }
  return nullptr;
}

ParticleSystemCallMaster::ParticleInfoRef ParticleSystemCallMaster::PlayParticle(
    GameObject* parent, std::string_view particleName) {
  ParticleEntry* e = Find(particleName);
  return e ? e->Play(parent) : nullptr;
}

ParticleSystemCallMaster::ParticleInfoRef ParticleSystemCallMaster::PlayParticle(
    GameObject* parent, std::string_view particleName, Engine::Vec2 anchor, Engine::Vec2 pos) {
  ParticleEntry* e = Find(particleName);
  return e ? e->Play(parent, anchor, pos) : nullptr;
}

void ParticleSystemCallMaster::StopParticle(const ParticleInfoRef& par) {
  if (!par) return;
  if (ParticleEntry* e = Find(par.name_)) e->Stop(par);
}

ParticleSystemCallMaster::ParticleInfoRef ParticleSystemCallMaster::ParticleEntry::Play(
    GameObject* parent) {
  return PlayBase(parent);
}

ParticleSystemCallMaster::ParticleInfoRef ParticleSystemCallMaster::ParticleEntry::Play(
    GameObject* parent, Engine::Vec2 anchor, Engine::Vec2 pos) {
  ParticleInfoRef par = PlayBase(parent);
  if (!par) return par;
  if (auto* rt = Engine::RectTransform::Of(par->particleObj->gameObject())) {
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
  } else {
    Engine::Log::Error(fmt::format(
        "ParticleSystemCallMaster: effect \"{}\" is not a UI element and cannot be anchored",
        templateName));
  }
  return par;
}

ParticleSystemCallMaster::ParticleInfoRef ParticleSystemCallMaster::ParticleEntry::PlayBase(
    GameObject* parent) {
  Common::DDOL* root = Common::DDOL::Instance();
  if (!pool || !root) return nullptr;
  GameObject* obj = pool->GetObjInPool();
  if (!obj) return nullptr;
  auto* particleObj = obj->GetComponent<ParticleObj>();
  if (!particleObj) {
    Engine::Log::Error(fmt::format(
        "ParticleSystemCallMaster: effect template \"{}\" has no ParticleObj", templateName));
    obj->SetActive(false);
    pool->RemoveObj(obj);
    return nullptr;
  }
  ParticleInfoRef par;
  par.obj_ = particleObj;
  par.play_ = ++particleObj->play_;
  par.name_ = templateName;
  particleObj->handedOut_ = true;
  particleObj->started_ = false;

  obj->SetActive(true);
  obj->SetParent(parent, false);
  obj->transform()->SetLocalPosition({0, 0, 0});
  obj->transform()->SetLocalScale({1, 1, 0});

  // The burst starts once the caller has placed it (anchors, position) this frame. The start
  // and the stop report hold the handle themselves, so a caller that keeps no handle still gets
  // its burst, and the burst still goes back to its pool. They hold the pool weakly, never this
  // entry, which the catalogue may move or drop meanwhile.
  std::weak_ptr<Common::ObjectPool> home = pool;
  root->StartCoroutine(Common::DelayCallMaster::WaitForEndOfFrame([home, par] {
    if (!par->able) return;
    ParticleObj* po = par.obj_.Get();
    po->OnStop = [home, par] { GiveBack(home.lock().get(), par); };
    po->started_ = true;
    po->Play();
  }));
  return par;
}

void ParticleSystemCallMaster::ParticleEntry::Stop(const ParticleInfoRef& par) {
  const ParticleInfo now = par.Read();
  if (!now.able) return;
  if (!now.started) {
    // Asked to stop before its system started: nothing would ever report its end.
    Remove(par);
    return;
  }
  now.particleObj->Stop();
}

void ParticleSystemCallMaster::ParticleEntry::Remove(const ParticleInfoRef& par) {
  GiveBack(pool.get(), par);
}

// [SECTION] The asset -----------------------------------------------------------------------------

void from_json(const Engine::Json& j, ParticleSystemCallMaster::ParticleEntry& e) {
  e.templateName = j.at("template").get<std::string>();
}

void from_json(const Engine::Json& j, ParticleSystemCallMaster& m) {
  m.parsP.clear();
  if (!j.contains("parsP")) return;
  for (const Engine::Json& item : j.at("parsP")) {
    ParticleSystemCallMaster::ParticleEntry e;
    from_json(item, e);
    m.parsP.push_back(std::move(e));
  }
}

}  // namespace Zenk::Effect
