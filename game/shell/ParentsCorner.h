// ParentsCorner: the grown-ups' settings, behind the parental gate, opened from a small button on
// the home screen (and from the no-internet dialog, where "play offline" is what a parent may
// be looking for). Its switches each show their state by their picture and save and apply the
// moment they are tapped: sound effects, music, the adverts ("NO_ADS"), play without a network
// connection. It also holds the cross-promotion panel and the credits.
//
// One for the whole run: a copy of the "Parents corner canvas" template under the persistent
// root, made on first use, drawn above every screen and above the no-internet dialog.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/ParentalGate.h"

namespace Game::Scripts::GrownUps {

class ParentsCorner : public Engine::Behaviour {
 public:
  /// The resource name of the template.
  static constexpr const char* kTemplateName = "Parents corner canvas";

  /// The corner, made on first use under DDOL (a missing template is logged: null then).
  static ParentsCorner* Instance();

  // Scene data.
  Engine::Ref<ParentalGate> gate;
  /// The corner's panel (with its backdrop), shown once the gate is passed.
  Engine::Ref<Engine::GameObject> panel;
  Engine::Ref<Engine::Button> toggleSound;
  Engine::Ref<Engine::Button> toggleMusic;
  Engine::Ref<Engine::Button> toggleNoAds;
  Engine::Ref<Engine::Button> toggleOffline;
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<Engine::Button> creditsButton;
  /// The credits page over the corner, and its close button.
  Engine::Ref<Engine::GameObject> creditsPanel;
  Engine::Ref<Engine::Button> closeCredits;
  /// The pictures of a switch that is on and one that is off.
  Engine::SpriteRef switchOn;
  Engine::SpriteRef switchOff;

  /// Asks the gate; once it is passed, the corner opens.
  void Open();
  void Close();
  bool IsOpen() const;

  void ToggleSound();
  void ToggleMusic();
  void ToggleNoAds();
  void ToggleOffline();
  /// Shows each switch's state by its picture.
  void Refresh();

 protected:
  void Awake() override;

 private:
  void ShowPanel();
  void Wire(const Engine::Ref<Engine::Button>& button, void (ParentsCorner::*action)());
};

/// On a button: a click opens the parents' corner (through its gate).
class ParentsButton : public Engine::Behaviour {
 public:
  /// Scene data: the button (the one on the same object when not set).
  Engine::Ref<Engine::Button> button;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::EventHandle handle_;
};

}  // namespace Game::Scripts::GrownUps
