// DDOL: the persistent root. Services that must outlive a scene change hang their objects under
// DDOL::Instance() (the master manager, the loading canvas, the audio player). It relays the
// application's pause and quit and a per-frame tick to whoever wants them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Zenk::Common {

class DDOL : public Engine::Behaviour {
 public:
  /// The resource name of the template.
  static constexpr const char* kTemplateName = "DDOL";

  /// The root, made on first use (see Setup). Never null while a world runs.
  static DDOL* Instance();
  /// Makes the root from the "DDOL" template when there is none, marks it persistent and runs
  /// its OnSetup actions once. A missing template is logged and a bare root stands in.
  static void Setup();

  /// True when the application goes to the background, false when it comes back.
  Engine::Event<bool> OnAppPauseE;
  Engine::Event<> OnAppQuitE;
  /// Once every frame.
  Engine::Event<> OnUpdateE;

  /// Scene data: actions run once when the root is made.
  std::vector<std::function<void()>> OnSetup;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::EventHandle pausedHandle_;
  Engine::EventHandle quittingHandle_;
};

}  // namespace Zenk::Common
