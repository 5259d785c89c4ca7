// Canvas: the root of a UI tree and how it meets the screen.
//
// Screen-space-camera mode (the default): the canvas stands `planeDistance` in front of its
// camera, faces it and fills its view; its rect is the screen measured in canvas units
// (Screen size / ScaleFactor()), so one canvas unit is ScaleFactor() pixels. Without a (live,
// active) camera, or in overlay mode, it lies in screen space: world units are pixels.
// Canvases sort among world sprites by sorting layer, then order; inside, children draw in
// tree order, the last sibling on top. A canvas under another canvas is part of its parent.
//
// CanvasScaler (on the canvas object) sets ScaleFactor(): by a reference resolution, matching
// the width (0), the height (1) or a blend in log space, or expanding (the whole reference fits
// in the window), or a constant factor.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace Engine {

class RectTransform;

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  /// How ScaleWithScreenSize meets a window of another shape than the reference.
  enum class ScreenMatchMode {
    /// By matchWidthOrHeight: the width, the height, or a blend.
    MatchWidthOrHeight,
    /// The smaller of width / reference width and height / reference height: the whole
    /// reference is always in the window, and the canvas rect grows past it on the longer side.
    Expand,
  };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  /// 0 matches the width, 1 the height (MatchWidthOrHeight only).
  float matchWidthOrHeight = 0.0f;
  /// ConstantPixelSize's factor.
  float scaleFactor = 1.0f;

  /// Pixels per canvas unit on a screen of this size (always above 0).
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

class Canvas : public Behaviour, public Drawable {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  float planeDistance = 100.0f;
  /// Picture pixels per canvas unit at a sprite's own pixels per unit (native sizes).
  float referencePixelsPerUnit = 100.0f;

  Camera* camera() const { return camera_.Get(); }
  void SetCamera(Camera* camera) { camera_ = camera; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int SortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// Pixels per canvas unit (from the CanvasScaler; 1 without one).
  float ScaleFactor() const;
  /// The camera it is placed by now, or null when it lies in screen space.
  Camera* PlacingCamera() const;
  /// A canvas with no canvas above it.
  bool IsRootCanvas() const;
  /// Places the root, sizes its rect to the screen and fits its ScreenFitters. The event system
  /// (before its raycasts) and the draw list do this every frame; call it to read positions
  /// right after a change of screen or camera.
  void UpdateLayout();
  /// World to screen pixels for this canvas's tree.
  Mat4 WorldToScreen() const;

  // Drawable
  Space DrawSpace() const override;
  const Camera* TargetCamera() const override { return PlacingCamera(); }
  bool IsDrawn() const override;
  int SortingLayerRank() const override;
  float SortDepth(const DrawContext&) const override { return planeDistance; }
  std::uint64_t SortAge() const override { return InstanceId(); }
  void Draw(DrawContext& ctx) override;

 protected:
  void Awake() override;

 private:
  Ref<Camera> camera_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};

/// The canvas an object belongs to: the outermost canvas on it or its ancestors (null: none).
Canvas* RootCanvasOf(const GameObject* object);

}  // namespace Engine
