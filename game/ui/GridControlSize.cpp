/*
 * Places children by anchors, so columns follow the container's width while rows use fixed
 * heights. ResetAllItems first works out the last row's index and starting anchor, then calls
 * Place for each active child; SetAnchors places one item using those stored values, so centring
 * depends on an earlier ResetAllItems.
 */
#include "game/ui/GridControlSize.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Game::Scripts::Ui {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

RectTransform* GridControlSize::Container() const {
  RectTransform* rect = RectTransform::Of(gameObject());
  if (!rect) {
    Engine::Log::Error(fmt::format(
        "GridControlSize: '{}' has no RectTransform; the grid is not laid out", Name()));
  }
  return rect;
}

void GridControlSize::Start() {
  // With anchors spanning the parent's width, a size delta of 0 in x means exactly as wide as the
  // parent.
  if (RectTransform* rect = Container()) rect->SetAnchors({0, 1}, {1, 1});
}

int GridControlSize::ItemsInRow() const {
  if (numberOfItemInRow >= 1) return numberOfItemInRow;
  Engine::Log::Error(fmt::format(
      "GridControlSize: numberOfItemInRow of '{}' is {}; laid out as 1 per row (set it to 1 or "
      "more)",
      Name(), numberOfItemInRow));
  return 1;
}

void GridControlSize::ResetAllItems() {
  RectTransform* container = Container();
  if (!container) return;
  std::vector<GameObject*> items;
  GameObject* self = gameObject();
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    if (self->Child(i)->ActiveSelf()) items.push_back(self->Child(i));
  }
  if (items.empty()) {
    container->SetSizeDelta({0, 0});
    return;
  }
  const int n = ItemsInRow();
  const int count = static_cast<int>(items.size());
  // 8 items at 3 per row give lastRow 7 / 3 = 2 with 2 items in it; a remainder of 0 means the
  // last row is full.
  lastRow = (count - 1) / n;
  const int inLastRow = count % n == 0 ? n : count % n;
  // With 2 items and anchorsSpace 0.3 the row starts at 0.35, so its columns sit at 0.35 and 0.65,
  // evenly around 0.5.
  anchorsLeftLastRow =
      inLastRow >= 2 ? 0.5f - anchorsSpace * static_cast<float>(inLastRow - 1) * 0.5f : 0.5f;
  // Ascending order matters: each Place sets the container's height for its own row, so the last
  // one leaves the full height.
  for (int i = 0; i < count; ++i) Place(items[static_cast<size_t>(i)], i, n);
}

void GridControlSize::SetAnchors(GameObject* obj, int orderNumber) {
  Place(obj, orderNumber, ItemsInRow());
}

void GridControlSize::Place(GameObject* obj, int orderNumber, int n) {
  RectTransform* container = Container();
  if (!container) return;
  RectTransform* item = obj ? RectTransform::Of(obj) : nullptr;
  if (!item) {
    Engine::Log::Error(fmt::format("GridControlSize: item {} of '{}' {}", orderNumber, Name(),
                                   obj ? "has no RectTransform; it is not placed" : "is missing"));
    return;
  }
  const int row = orderNumber / n;
  const int column = orderNumber % n;
  // One gap fewer than rows: for row 1, heightItem 100, spaceOfRow 10, topDistance 20 and
  // botDistance 5 the height is 110 * 2 - 10 + 25 = 235.
  container->SetSizeDelta({0, (spaceOfRow + heightItem) * static_cast<float>(row + 1) - spaceOfRow +
                                  static_cast<float>(topDistance) +
                                  static_cast<float>(botDistance)});
  const float start = isAlignmentCenter && row == lastRow ? anchorsLeftLastRow : anchorsLeft;
  const float x = anchorsSpace * static_cast<float>(column) + start;
  item->SetAnchors({x, 1}, {x, 1});
  item->SetAnchoredPosition({0, -heightItem * 0.5f -
                                    (heightItem + spaceOfRow) * static_cast<float>(row) -
                                    static_cast<float>(topDistance)});
}

}  // namespace Game::Scripts::Ui
