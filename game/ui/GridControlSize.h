// GridControlSize: lays out the direct children of its object as a grid hung from the top of
// the container. Items sit `numberOfItemInRow` to a row, each anchored at a fraction of the
// container's width (`anchorsLeft`, then `anchorsSpace` further per column) and placed
// `heightItem` + `spaceOfRow` lower per row below `topDistance`; the last row can be centred.
// The container spans its parent's width at the top and grows to the height of its rows.
// Inactive children are left out and left alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Game::Scripts::Ui {

class GridControlSize : public Engine::Behaviour {
 public:
  /// Items per row; below 1 counts as 1 (logged).
  int numberOfItemInRow = 1;
  /// Vertical gap between rows, UI units.
  float spaceOfRow = 0;
  /// Kept with the layout's settings; the layout does not read it.
  float marginAnchor = 0;
  /// Space above the first row and below the last, UI units.
  int topDistance = 0;
  int botDistance = 0;
  /// Height of one item, UI units.
  float heightItem = 0;
  /// Kept with the layout's settings; the layout does not read them.
  float widthItem = 0;
  Engine::Ref<Engine::RectTransform> mainParent;
  bool isConstWidth = false;
  float widthOfContent = 0;
  /// Centre the items of the last row around the middle.
  bool isAlignmentCenter = false;
  /// Kept with the layout's settings; the layout does not read it.
  float realWidth = 0;
  /// Horizontal anchor of the first column, as a fraction of the container's width.
  float anchorsLeft = 0;
  /// Horizontal anchor of the first item of the last row; set by ResetAllItems.
  float anchorsLeftLastRow = 0.5f;
  /// Horizontal anchor step from one column to the next, as a fraction of the width.
  float anchorsSpace = 0;
  /// Index of the last row; set by ResetAllItems.
  int lastRow = 0;

  /// Lays out every active direct child in child order, and sizes the container to its rows
  /// (to (0, 0) when no child is active).
  void ResetAllItems();
  /// Places `obj` as item `orderNumber` of the grid and makes the container as tall as the
  /// rows up to that item's. `obj` needs a RectTransform (logged and skipped otherwise).
  void SetAnchors(Engine::GameObject* obj, int orderNumber);

 protected:
  /// Anchors the container across its parent's top edge.
  void Start() override;

 private:
  /// numberOfItemInRow, at least 1; logs the fix when it is not.
  int ItemsInRow() const;
  void Place(Engine::GameObject* obj, int orderNumber, int n);
  Engine::RectTransform* Container() const;
};

}  // namespace Game::Scripts::Ui
