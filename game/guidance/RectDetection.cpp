/*
 * Copies a UI rectangle into world units when it is taken and answers from that copy, so later
 * moves of the UI rectangle go unseen until ConvertRect() runs again.
 */
#include "game/guidance/RectDetection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Zenk::ActionLib {

RectDetection::RectDetection(Engine::RectTransform* rectTrans, float scaler)
    : canvasScaler(scaler) {
  ConvertRect(rectTrans);
}

void RectDetection::ConvertRect(Engine::RectTransform* rectTrans) {
  // On null the previous rect stays; in the constructor that is the empty one, which contains no
  // point.
  if (!rectTrans) {
    Engine::Log::Error("RectDetection: no UI rectangle to take");
    return;
  }
  const Engine::Rect local = rectTrans->rect();
  const Engine::Vec3 centre = rectTrans->transform()->Position();
  const float w = local.width * canvasScaler;
  const float h = local.height * canvasScaler;
  // A 200 by 100 rectangle at scale 0.01 centred on (3, 2) becomes x 2, y 1.5, width 2, height 1.
  rect = {centre.x - w / 2, centre.y - h / 2, w, h};
}

bool RectDetection::CheckIn(Engine::RectTransform* rectTrans) const {
  return rectTrans && CheckIn(rectTrans->transform()->Position());
}

bool RectDetection::CheckIn(Engine::Vec3 pos) const {
  return rect.x <= pos.x && pos.x < rect.x + rect.width && rect.y <= pos.y &&
         pos.y < rect.y + rect.height;
}

Engine::Vec3 RectDetection::NearPos(Engine::Vec3 pos) const {
  // A point clamped to the right or top edge still fails CheckIn().
  return {std::clamp(pos.x, rect.x, rect.x + rect.width),
          std::clamp(pos.y, rect.y, rect.y + rect.height), pos.z};
}

}  // namespace Zenk::ActionLib
