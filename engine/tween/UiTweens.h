// Tweens of UI and render properties: graphic colours and alphas (images, texts), image fill,
// typing a text, canvas-group alpha, rect anchored position and size delta, sprite colour and
// camera size. Each tween's target is the component, so it is dropped once it is destroyed and
// Tweens::Kill(component) finds it.
#pragma once

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

class UiTweens {
 public:
  /// The whole colour of an image or text.
  static Tween Color(Graphic* g, Engine::Color to, float duration);
  /// The alpha of its colour only.
  static Tween Fade(Graphic* g, float to, float duration);
  static Tween FillAmount(Image* image, float to, float duration);
  /// Types `text` letter by letter (Linear), rich-text tags kept whole.
  static Tween Type(Text* text, std::string st, float duration);
  static Tween Fade(CanvasGroup* group, float to, float duration);
  static Tween AnchorPos(RectTransform* rect, Vec2 to, float duration);
  /// One coordinate (X or Y) of the anchored position.
  static Tween AnchorPosAxis(RectTransform* rect, Axis axis, float to, float duration);
  static Tween SizeDelta(RectTransform* rect, Vec2 to, float duration);
  static Tween SizeDeltaAxis(RectTransform* rect, Axis axis, float to, float duration);
  static Tween Color(SpriteRenderer* sprite, Engine::Color to, float duration);
  static Tween Fade(SpriteRenderer* sprite, float to, float duration);
  static Tween OrthoSize(Camera* camera, float to, float duration);
};

}  // namespace Engine
