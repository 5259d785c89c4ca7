// Input for the desktop backend: SDL mouse, touch and key events become the engine's pointer and
// key feed. The left mouse button is pointer 0; touch-screen fingers take the lowest free pointer
// ids. Positions are converted from window points to drawable pixels with the origin at the
// bottom-left, as the engine's input and drawing use.
#pragma once

#include <cstdint>
#include <map>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class SdlInput {
 public:
  SdlInput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

  /// Feeds one SDL event to the engine's input (events it does not use are ignored).
  void Handle(const SDL_Event& event);

 private:
  struct Point {
    float x, y;
  };
  Point FromWindow(float x, float y) const;      // window points -> engine pixels
  Point FromNormalised(float x, float y) const;  // touch [0, 1] -> engine pixels
  int FingerPointer(int64_t finger, bool allocate);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::map<int64_t, int> fingers_;  // SDL finger id -> engine pointer id
  bool mouseDown_ = false;
};

}  // namespace Engine
