// The demo scene of the UI utilities ("Demo pointer", opened by `tinyjobs --demo pointer`):
//   left:   the three tutorial pointer demonstrations, one at a time: the hand taps on button 1,
//           follows button 2 as it glides, shows a drag from button 3 to its goal; clicking the
//           button the hand is about stops the hand, and the next demonstration begins;
//   middle: seven items laid out by GridControlSize, three to a row, the last row centred;
//   right:  a wide and a tall picture fitted into equal boxes by ClampImage, and two cars
//           whose triggers meet again and again, so that Test writes its line.
// The canvas takes its camera through CanvasAttachedCamera.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/TutorialPointerDemo.h"

namespace Content {

/// Runs the pointer demonstrations in turn: the first from its first frame; when the button of
/// the running one is clicked, the next one (after the last, the first again) from the next
/// frame, once the pointer has stopped.
class PointerDemoDirector : public Engine::Behaviour {
 public:
  /// In turn order; the builder leaves them disabled.
  std::vector<Engine::Ref<Game::Scripts::Ui::TutorialPointerDemo>> demos;

  /// The index of the running demonstration.
  size_t Current() const { return current_; }

 protected:
  void Start() override;

 private:
  void Clicked(size_t index);
  Engine::Routine NextFromNextFrame();
  size_t current_ = 0;
  bool switching_ = false;
};

/// Registers the "Demo pointer" scene.
void RegisterPointerDemo();

/// The scene of the demo named on the command line ("pointer"), or "" for another name.
std::string PointerDemoScene(std::string_view demo);

}  // namespace Content
