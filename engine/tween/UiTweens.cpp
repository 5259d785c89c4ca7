/*
 * Builds each tween from a component's own getter and setter and hands it to Tweens::To, or to
 * Tweens::TypeText for typing. The component is both the target and the raw capture, and the two
 * must be the same object, since the engine checks only the target before it runs the lambdas. A
 * null component gives an empty handle and no tween. The getter runs when the tween first plays,
 * so a delayed tween starts from the value of that moment.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"

namespace Engine {

// The lambdas hold the raw component: the engine calls them only while it lives.

namespace {
int Index(Axis axis) { return axis == Axis::X ? 0 : 1; }

template <class C>
Tween AlphaOf(C* c, float to, float duration) {
  // The colour is read again at every step and only its alpha replaced, so red, green and blue set
  // meanwhile by other code are kept.
  return Tweens::To<float>(
      c, [c] { return c->color().a; }, [c](float a) { c->SetColor(c->color().WithAlpha(a)); }, to,
      duration);
}
}  // namespace

Tween UiTweens::Color(Graphic* g, Engine::Color to, float duration) {
  if (!g) return {};
  return Tweens::To<Engine::Color>(
      g, [g] { return g->color(); }, [g](Engine::Color c) { g->SetColor(c); }, to, duration);
}

Tween UiTweens::Fade(Graphic* g, float to, float duration) {
  return g ? AlphaOf(g, to, duration) : Tween{};
}

Tween UiTweens::FillAmount(Image* image, float to, float duration) {
  if (!image) return {};
  return Tweens::To<float>(
      image, [image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); },
      to, duration);
}

Tween UiTweens::Type(Text* text, std::string st, float duration) {
  if (!text) return {};
  return Tweens::TypeText(
      text, [text](const std::string& shown) { text->SetText(shown); }, std::move(st), duration);
}

Tween UiTweens::Fade(CanvasGroup* group, float to, float duration) {
  if (!group) return {};
  // The group's alpha is multiplied in when drawing, so the colours of the graphics under it stay
  // untouched.
  return Tweens::To<float>(
      group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
      duration);
}

Tween UiTweens::AnchorPos(RectTransform* rect, Vec2 to, float duration) {
  if (!rect) return {};
  return Tweens::To<Vec2>(
      rect, [rect] { return rect->AnchoredPosition(); },
      [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, to, duration);
}

Tween UiTweens::AnchorPosAxis(RectTransform* rect, Axis axis, float to, float duration) {
  if (!rect) return {};
  const int i = Index(axis);
  return Tweens::To<float>(
      rect, [rect, i] { return rect->AnchoredPosition()[i]; },
      [rect, i](float v) {
        // Reads the whole vector afresh so the other coordinate keeps its latest value: at (10,
        // 20), a Y step to 25 writes (10, 25). Separate X and Y tweens can thus run together.
        Vec2 p = rect->AnchoredPosition();
        p[i] = v;
        rect->SetAnchoredPosition(p);
      },
      to, duration);
}

Tween UiTweens::SizeDelta(RectTransform* rect, Vec2 to, float duration) {
  if (!rect) return {};
  return Tweens::To<Vec2>(
      rect, [rect] { return rect->SizeDelta(); }, [rect](Vec2 s) { rect->SetSizeDelta(s); }, to,
      duration);
}

Tween UiTweens::SizeDeltaAxis(RectTransform* rect, Axis axis, float to, float duration) {
  if (!rect) return {};
  const int i = Index(axis);
  return Tweens::To<float>(
      rect, [rect, i] { return rect->SizeDelta()[i]; },
      [rect, i](float v) {
        // The other side is read afresh and kept, so width and height may be tweened separately.
        Vec2 s = rect->SizeDelta();
        s[i] = v;
        rect->SetSizeDelta(s);
      },
      to, duration);
}

Tween UiTweens::Color(SpriteRenderer* sprite, Engine::Color to, float duration) {
  if (!sprite) return {};
  return Tweens::To<Engine::Color>(
      sprite, [sprite] { return sprite->color(); },
      [sprite](Engine::Color c) { sprite->SetColor(c); }, to, duration);
}

Tween UiTweens::Fade(SpriteRenderer* sprite, float to, float duration) {
  return sprite ? AlphaOf(sprite, to, duration) : Tween{};
}

Tween UiTweens::OrthoSize(Camera* camera, float to, float duration) {
  if (!camera) return {};
  return Tweens::To<float>(
      camera, [camera] { return camera->OrthographicSize(); },
      [camera](float s) { camera->SetOrthographicSize(s); }, to, duration);
}

}  // namespace Engine
