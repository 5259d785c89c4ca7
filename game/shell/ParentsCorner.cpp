/*
 * Builds the grown-ups' corner once, wires its buttons and keeps its pictures in step with the
 * stored settings. A ParentsButton click reaches Open(), which hands ShowPanel() to the gate, so
 * the panel appears only after a right answer. Each toggle flips the value held by ParentSettings
 * or AdsManager and then calls Refresh(), which reads it back; the corner keeps no copy of its
 * own.
 */
#include "game/shell/ParentsCorner.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/common/DDOL.h"
#include "game/common/LoadSource.h"
#include "game/common/ParentSettings.h"
#include "game/services/AdsManager.h"

namespace Game::Scripts::GrownUps {

using Zenk::Common::ParentSettings;

namespace {

struct CornerState final : Engine::Service {
  explicit CornerState(Engine::World&) {}
  Engine::Ref<ParentsCorner> instance;
  // Limits the error to one log line. Instance() stores null on failure, so each later call tries
  // the template again and would otherwise log again.
  bool missingLogged = false;
};

CornerState& State() { return Engine::World::Get().GetService<CornerState>(); }

// Sets the picture on the Image that shares the button's object; a button that is unset or has no
// Image is passed over.
void Show(const Engine::Ref<Engine::Button>& button, bool on, const Engine::SpriteRef& onPicture,
          const Engine::SpriteRef& offPicture) {
  Engine::Button* b = button.Get();
  if (!b) return;
  if (auto* image = b->GetComponent<Engine::Image>()) image->SetSprite(on ? onPicture : offPicture);
}

}  // namespace

ParentsCorner* ParentsCorner::Instance() {
  CornerState& state = State();
  if (ParentsCorner* held = state.instance.Get()) return held;
  Engine::GameObject* root = Zenk::Common::DDOL::Instance()->gameObject();
  ParentsCorner* corner = nullptr;
  if (auto tpl = Zenk::Common::LoadSource::LoadObject<Engine::Template>(kTemplateName)) {
    corner = Engine::Instantiate(*tpl, root)->GetComponent<ParentsCorner>();
  }
  if (!corner && !state.missingLogged) {
    state.missingLogged = true;
    Engine::Log::Error(fmt::format(
        "ParentsCorner: the template \"{}\" is missing or has no ParentsCorner on its root",
        kTemplateName));
  }
  state.instance = corner;
  return corner;
}

// The member pointer is captured by value, so one helper serves every button whose action is a
// plain method. An unset button is skipped, which leaves that action without a tap.
void ParentsCorner::Wire(const Engine::Ref<Engine::Button>& button,
                         void (ParentsCorner::*action)()) {
  Engine::Button* b = button.Get();
  if (!b) return;
  b->onClick.Add(Engine::Bind(this, [action](ParentsCorner* self) {
    Own::AudioManager::Ins()->PlayButtonAud();
    (self->*action)();
  }));
}

void ParentsCorner::Awake() {
  Wire(toggleSound, &ParentsCorner::ToggleSound);
  Wire(toggleMusic, &ParentsCorner::ToggleMusic);
  Wire(toggleNoAds, &ParentsCorner::ToggleNoAds);
  Wire(toggleOffline, &ParentsCorner::ToggleOffline);
  Wire(closeButton, &ParentsCorner::Close);
  if (Engine::Button* credits = creditsButton.Get()) {
    credits->onClick.Add(Engine::Bind(this, [](ParentsCorner* self) {
      Own::AudioManager::Ins()->PlayButtonAud();
      if (Engine::GameObject* page = self->creditsPanel.Get()) page->SetActive(true);
    }));
  }
  if (Engine::Button* close = closeCredits.Get()) {
    close->onClick.Add(Engine::Bind(this, [](ParentsCorner* self) {
      Own::AudioManager::Ins()->PlayButtonAud();
      if (Engine::GameObject* page = self->creditsPanel.Get()) page->SetActive(false);
    }));
  }
  // The template may have been saved with any of these showing. The gate matters most: left active
  // it would count as open, and the first Ask() would keep its undrawn question of 0 and 0.
  if (Engine::GameObject* p = panel.Get()) p->SetActive(false);
  if (Engine::GameObject* page = creditsPanel.Get()) page->SetActive(false);
  if (ParentalGate* g = gate.Get()) g->gameObject()->SetActive(false);
}

bool ParentsCorner::IsOpen() const {
  const Engine::GameObject* p = panel.Get();
  return p && p->ActiveSelf();
}

void ParentsCorner::Open() {
  if (IsOpen()) return;
  ParentalGate* g = gate.Get();
  if (!g) {
    Engine::Log::Error("ParentsCorner: there is no parental gate; the corner stays closed");
    return;
  }
  // While the gate is up the panel is still hidden, so a second Open() gets here too; it only
  // replaces the waiting callback with the same one.
  g->Ask(Engine::Bind(this, &ParentsCorner::ShowPanel));
}

void ParentsCorner::ShowPanel() {
  // Pictures are brought up to date before the panel shows, as the settings may have changed while
  // it was closed.
  Refresh();
  if (Engine::GameObject* page = creditsPanel.Get()) page->SetActive(false);
  if (Engine::GameObject* p = panel.Get()) p->SetActive(true);
  Engine::Log::Info("ParentsCorner: open");
}

void ParentsCorner::Close() {
  // Closing the gate also drops a waiting ShowPanel(), so the corner cannot open after it has been
  // closed.
  if (ParentalGate* g = gate.Get()) g->Close();
  if (Engine::GameObject* page = creditsPanel.Get()) page->SetActive(false);
  if (Engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void ParentsCorner::ToggleSound() {
  ParentSettings::SetSoundOn(!ParentSettings::SoundOn());
  Refresh();
}

void ParentsCorner::ToggleMusic() {
  ParentSettings::SetMusicOn(!ParentSettings::MusicOn());
  Refresh();
}

void ParentsCorner::ToggleNoAds() {
  AdsManager* ads = AdsManager::Instance();
  if (ads->IsRemovedAds()) {
    ads->ClearRemovedAds();
  } else {
    ads->SetRemovedAds();  // also takes the banner away at once
  }
  // Saved after either branch, so switching adverts back on is written out just like switching
  // them off. The log line and the picture then read the state back from AdsManager.
  Engine::Prefs::Save();
  Engine::Log::Info(fmt::format("ParentsCorner: adverts {}", ads->IsRemovedAds() ? "off" : "on"));
  Refresh();
}

void ParentsCorner::ToggleOffline() {
  ParentSettings::SetPlayOffline(!ParentSettings::PlayOffline());
  Refresh();
}

void ParentsCorner::Refresh() {
  Show(toggleSound, ParentSettings::SoundOn(), switchOn, switchOff);
  Show(toggleMusic, ParentSettings::MusicOn(), switchOn, switchOff);
  Show(toggleNoAds, AdsManager::Instance()->IsRemovedAds(), switchOn, switchOff);
  Show(toggleOffline, ParentSettings::PlayOffline(), switchOn, switchOff);
}

void ParentsButton::Awake() {
  // Stored in the field, not just used here, because OnDestroy() needs the same button to take the
  // listener off.
  if (!button) button = GetComponent<Engine::Button>();
  if (Engine::Button* b = button.Get()) {
    // This listener captures nothing and is not bound to the component, unlike those in the
    // corner, so it would outlive it. The handle is kept for OnDestroy() to remove it.
    handle_ = b->onClick.Add([] {
      Own::AudioManager::Ins()->PlayButtonAud();
      if (ParentsCorner* corner = ParentsCorner::Instance()) corner->Open();
    });
  }
}

void ParentsButton::OnDestroy() {
  if (Engine::Button* b = button.Get()) b->onClick.Remove(handle_);
}

}  // namespace Game::Scripts::GrownUps
