/*
 * Turns SDL mouse, touch and key events into InputFeed calls. Handle is the entry point: it
 * filters an event by type, converts its position with FromWindow or FromNormalised, and forwards
 * it under a pointer id or a KeyCode from KeyOf. Two pieces of state link presses to releases:
 * mouseDown_ for the mouse, and fingers_, which FingerPointer fills on touch-down and Handle
 * empties on lift or focus loss.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace Engine {
namespace {

// The range cases add an offset, so KeyCode must keep A to Z, Alpha0 to Alpha9 and F1 to F12
// consecutive: SDLK_c is SDLK_a + 2 and becomes A + 2. Unmapped keys give None, which Handle
// drops.
KeyCode KeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // Android's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

}  // namespace

// With a 1280x720 window and 2560x1440 output, (100, 50) scales to (200, 100) and flips to (200,
// 1340). A window side of 0 uses scale 1 rather than dividing by zero.
SdlInput::Point SdlInput::FromWindow(float x, float y) const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  return {x * sx, static_cast<float>(ph) - y * sy};
}

SdlInput::Point SdlInput::FromNormalised(float x, float y) const {
  int pw = 1, ph = 1;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  return {x * static_cast<float>(pw), static_cast<float>(ph) - y * static_cast<float>(ph)};
}

// Returns -1 for an unknown finger when `allocate` is false, so motion or lift without a tracked
// touch-down is ignored.
int SdlInput::FingerPointer(int64_t finger, bool allocate) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  int id = 0;  // the lowest id no finger holds
  // Tries 0, 1, 2... against the ids held; the break leaves before ++id. With 0 and 2 held, the
  // result is 1.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [f, p] : fingers_) taken = taken || p == id;
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL derives from touch are skipped, since the finger events already
      // report that contact.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        const Point p =
            FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        mouseDown_ = true;
        InputFeed::PointerDown(0, Vec2(p.x, p.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
          mouseDown_) {
        const Point p =
            FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        mouseDown_ = false;
        InputFeed::PointerUp(0, Vec2(p.x, p.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        const Point p =
            FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        InputFeed::PointerMove(0, Vec2(p.x, p.y));
      }
      break;
    case SDL_FINGERDOWN: {
      const Point p = FromNormalised(event.tfinger.x, event.tfinger.y);
      InputFeed::PointerDown(FingerPointer(event.tfinger.fingerId, true), Vec2(p.x, p.y));
      break;
    }
    case SDL_FINGERMOTION:
      if (const int id = FingerPointer(event.tfinger.fingerId, false); id >= 0) {
        const Point p = FromNormalised(event.tfinger.x, event.tfinger.y);
        InputFeed::PointerMove(id, Vec2(p.x, p.y));
      }
      break;
    case SDL_FINGERUP:
      if (const int id = FingerPointer(event.tfinger.fingerId, false); id >= 0) {
        const Point p = FromNormalised(event.tfinger.x, event.tfinger.y);
        InputFeed::PointerUp(id, Vec2(p.x, p.y));
        // Erased after PointerUp has used the id, which a later finger may then take.
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    case SDL_WINDOWEVENT:
      // A pointer held when the window loses focus never sees its release: cancel it.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (mouseDown_) InputFeed::PointerCancel(0);
        // With the press forgotten, a late button release is not sent after the cancel; clearing
        // fingers_ does the same for touches.
        mouseDown_ = false;
        for (const auto& [finger, id] : fingers_) InputFeed::PointerCancel(id);
        fingers_.clear();
      }
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a held key feeds a single KeyDown.
      if (!event.key.repeat) {
        if (const KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
          InputFeed::KeyDown(key);
        }
      }
      break;
    case SDL_KEYUP:
      if (const KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
        InputFeed::KeyUp(key);
      }
      break;
    default: break;
  }
}

}  // namespace Engine
