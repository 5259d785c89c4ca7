// InternetCheckerCanvas: the no-internet dialog, one for the whole run. Every 2 s of game time
// (following the time scale) it asks InternetManager whether a network is reachable; while none
// is, a blocking image covers the whole window and swallows every tap, and a wordless dialog
// shows a picture of the unplugged cable and a big try-again button; a spoken line says what
// happened when the dialog appears. Try-again restarts the check so that the next one comes at
// once; it never runs two checks side by side. With "play offline" on in the parents' corner
// the dialog never shows.
//
// Placed in scenes: the first copy becomes the instance and survives scene changes; a copy that
// comes later (its scene loaded again, or another scene's) removes its own object.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class InternetCheckerCanvas : public Engine::Behaviour {
 public:
  /// Seconds of game time between two checks.
  static constexpr double kCheckSeconds = 2.0;

  /// The dialog of the run (null before the first copy woke).
  static InternetCheckerCanvas* Instance();

  // Scene data.
  /// Covers the whole window and swallows taps while there is no connection.
  Engine::Ref<Engine::Image> blockImage;
  /// The dialog: the picture and the try-again button.
  Engine::Ref<Engine::Transform> dialogTrans;
  Engine::Ref<Engine::Button> tryAgainButton;
  /// Said each time the dialog appears (null: nothing is said).
  Engine::AudioClipRef dialogVoice;

  /// Stops the running check routine, if any, and starts a new one (its first check at once).
  void Start_CheckConnection();
  /// The check routine: shows or hides the block and the dialog, waits 2 s, again.
  Engine::Routine CheckConnection();

  /// True while the block and the dialog are up.
  bool IsBlocking() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(bool blocked);
  Engine::RoutineHandle checkInternetCorou_;
  Engine::EventHandle tryAgainHandle_;
  bool duplicate_ = false;
};
