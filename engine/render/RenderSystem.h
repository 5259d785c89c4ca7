// RenderSystem: the world's cameras and drawables, and the frame's draw list. At
// SystemOrder::kDrawList of the Render phase it rebuilds the draw list: for each active camera
// in depth order a Clear (unless its clear flags say Nothing) and its drawables, then the
// overlay drawables. The backend's present system reads DrawList() right after.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

namespace Engine {

class Camera;

class RenderSystem : public Service {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  /// The world's render system (made on first use).
  static RenderSystem& Get();

  /// The list built by the last frame (or by the last BuildDrawList call).
  const DrawList& CurrentDrawList() const { return list_; }
  /// Rebuilds the draw list now (the frame does this by itself).
  const DrawList& BuildDrawList();

  Camera* MainCamera() const;
  /// Active and enabled cameras in drawing order.
  std::vector<Camera*> Cameras() const;
  /// The same into `out` (cleared first), which keeps its room from one frame to the next.
  void Cameras(std::vector<Camera*>& out) const;

  // Registration by Camera and Drawable (not for game code). Removal goes through a static so
  // that components freed after the world's services are gone find nothing to update.
  void AddCamera(Camera* camera);
  static void RemoveCamera(Camera* camera);
  void AddDrawable(Drawable* drawable);
  static void RemoveDrawable(Drawable* drawable);

 private:
  struct Item {
    int layer;
    int order;
    float depth;
    std::uint64_t age;
    Drawable* drawable;
    std::uint64_t key;  // layer, order and depth packed, when they fit
  };
  void DrawItems(DrawContext& ctx);
  void KeepDrawingOrder();

  DrawList list_;
  std::vector<Camera*> cameras_;
  std::vector<Drawable*> drawables_;
  std::vector<Drawable*> reordered_;  // reused by KeepDrawingOrder
  std::uint64_t orderStamp_ = 0;
  std::vector<Item> items_;       // reused every frame
  std::vector<Camera*> drawing_;  // the cameras of the frame being drawn
};

}  // namespace Engine
