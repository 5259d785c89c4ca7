/*
 * Polls for a connection in an endless coroutine and shows or hides a blocking image and a dialog
 * to match. The instance is held in a world service, which lets Awake tell a later copy from the
 * first and destroy it. Start hides both parts, wires the try-again button and starts the loop; a
 * press restarts that loop, which checks before it waits.
 */
#include "game/shell/InternetCheckerCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/common/InternetManager.h"
#include "game/common/ParentSettings.h"

namespace {

struct CheckerState final : Engine::Service {
  explicit CheckerState(Engine::World&) {}
  Engine::Ref<InternetCheckerCanvas> instance;
};

CheckerState& State() { return Engine::World::Get().GetService<CheckerState>(); }

}  // namespace

InternetCheckerCanvas* InternetCheckerCanvas::Instance() { return State().instance.Get(); }

void InternetCheckerCanvas::Awake() {
  CheckerState& state = State();
  if (InternetCheckerCanvas* held = state.instance.Get(); held && held != this) {
    duplicate_ = true;
    Engine::Destroy(gameObject());
    return;
  }
  state.instance = this;
  // An object with a parent is not marked here, so whether it survives a scene change depends on
  // its parent.
  if (!gameObject()->Parent()) Engine::DontDestroyOnLoad(gameObject());
}

void InternetCheckerCanvas::Start() {
  // Should Start still run on a copy that Awake has rejected, it must not start a second check
  // loop.
  if (duplicate_) return;
  if (Engine::Image* block = blockImage.Get()) block->gameObject()->SetActive(false);
  if (Engine::Transform* dialog = dialogTrans.Get()) dialog->gameObject()->SetActive(false);
  if (Engine::Button* button = tryAgainButton.Get()) {
    tryAgainHandle_ = button->onClick.Add(Engine::Bind(this, [](InternetCheckerCanvas* self) {
      Own::AudioManager::Ins()->PlayButtonAud();
      self->Start_CheckConnection();
    }));
  }
  Start_CheckConnection();
}

void InternetCheckerCanvas::OnDestroy() {
  if (Engine::Button* button = tryAgainButton.Get()) button->onClick.Remove(tryAgainHandle_);
}

void InternetCheckerCanvas::Start_CheckConnection() {
  // The loop never ends by itself, so without this stop each tap on try-again would leave one more
  // running.
  if (checkInternetCorou_) StopCoroutine(checkInternetCorou_);
  checkInternetCorou_ = StartCoroutine(CheckConnection());
}

Engine::Routine InternetCheckerCanvas::CheckConnection() {
  // A member routine: it runs only while its host lives, so `this` is safe in it.
  while (true) {
    // Playing offline counts as being online, so turning it on also closes a dialog that is
    // already up, at the next check.
    const bool online = Zenk::Common::InternetManager::IsInternetAvailable() ||
                        Zenk::Common::ParentSettings::PlayOffline();
    Show(!online);
    co_yield Engine::Wait::Seconds(kCheckSeconds);
  }
}

bool InternetCheckerCanvas::IsBlocking() const {
  const Engine::Image* block = blockImage.Get();
  // Tests the image rather than the dialog, and includes its parents: under an inactive parent
  // nothing blocks, even if the image itself is switched on.
  return block && block->gameObject()->ActiveInHierarchy();
}

void InternetCheckerCanvas::Show(bool blocked) {
  Engine::GameObject* block = blockImage ? blockImage->gameObject() : nullptr;
  Engine::GameObject* dialog = dialogTrans ? dialogTrans->gameObject() : nullptr;
  // Read before anything is switched, so the voice and the log mark a change and not a state: with
  // the dialog up, a second failed check in a row stays silent.
  const bool wasShown = dialog && dialog->ActiveSelf();
  if (blocked) {
    if (block) block->SetActive(true);
    if (dialog) dialog->SetActive(true);
    if (!wasShown) {
      Engine::Log::Info("InternetCheckerCanvas: no internet connection; the game waits");
      if (dialogVoice) Own::AudioManager::Ins()->PlayCustomAudio(dialogVoice);
    }
  } else {
    if (dialog) dialog->SetActive(false);
    if (block) block->SetActive(false);
    if (wasShown) Engine::Log::Info("InternetCheckerCanvas: the connection is back");
  }
}
