// Drawable: anything the draw list pass draws as one piece at one place of the drawing order
// (a world sprite, a line, a whole canvas). Made drawables register themselves with the
// RenderSystem; each frame every camera draws, in this order, the drawables it sees, sorted by
// sorting layer, then order in layer, then distance (farther first), then age (older first);
// overlay drawables follow after every camera in layer and order.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace Engine {

class Camera;
class DrawList;

/// What a drawable draws with: the list and the mapping from world to screen pixels.
struct DrawContext {
  DrawList& list;
  const Camera* camera = nullptr;  ///< null while drawing overlays (world = screen pixels)
  Mat4 worldToScreen{1.0f};        ///< world to pixels; z is the distance in front
  float pixelsPerUnit = 1.0f;      ///< screen pixels per world unit

  Vec2 ToScreen(Vec3 world) const { return Vec2(worldToScreen * Vec4(world, 1.0f)); }
};

class Drawable {
 public:
  enum class Space {
    World,    ///< drawn by every camera
    Camera,   ///< drawn only by TargetCamera()
    Overlay,  ///< drawn after every camera, world units being screen pixels
  };

  Drawable();
  virtual ~Drawable();
  Drawable(const Drawable&) = delete;
  Drawable& operator=(const Drawable&) = delete;

  virtual Space DrawSpace() const = 0;
  virtual const Camera* TargetCamera() const { return nullptr; }
  /// False skips it this frame (inactive object, disabled component, nothing to show).
  virtual bool IsDrawn() const = 0;
  virtual int SortingLayerRank() const = 0;
  virtual int SortingOrder() const = 0;
  /// Distance in front of the camera for sorting; farther draws first.
  virtual float SortDepth(const DrawContext& ctx) const = 0;
  /// Last key: older (lower) first.
  virtual std::uint64_t SortAge() const = 0;
  virtual void Draw(DrawContext& ctx) = 0;

 private:
  friend class RenderSystem;
  int registryIndex_ = -1;
  std::uint64_t orderStamp_ = 0;  // the last frame it was drawn, for keeping the order
};

}  // namespace Engine
