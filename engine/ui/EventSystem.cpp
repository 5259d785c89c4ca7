// [SECTION] Registration and canvas order
// [SECTION] Raycast
// [SECTION] Handlers
// [SECTION] Pointer processing
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
// Each frame's Process lays out the drawn canvases, copies the touches, cancels pointers that are
// no longer reported, then routes each touch by phase to Press, Move or Release. Those share one
// PointerState per finger, kept in pointers_ from press to release, and find their targets by a
// raycast followed by a walk up the ancestors. Execute makes the handler calls, which may run any
// game code, so targets are held as Ref and handlers are looked up again before each call. Canvas
// order serves both ends: layout runs through it forwards, raycasts backwards.
EventSystem* g_events = nullptr;  // the live world's, for removals
}  // namespace

// =============================================================================================
// [SECTION] Registration and canvas order
// =============================================================================================

EventSystem::EventSystem(World& world) {
  g_events = this;
  InputSystem::Get();  // made first, so its system is in place before ours runs
  RenderSystem::Get();
  world.AddSystem(
      Phase::Input, [this] { Process(); }, SystemOrder::kEventSystem);
}

// Clears the global only if it still names this object, so destroying an older system leaves a
// newer one's registration in place.
EventSystem::~EventSystem() {
  if (g_events == this) g_events = nullptr;
}

EventSystem& EventSystem::Get() { return World::Get().GetService<EventSystem>(); }

void EventSystem::AddCanvas(Canvas* canvas) { canvases_.push_back(canvas); }

// canvases_ holds plain pointers and owns nothing, so a canvas has to be taken out before it dies.
// Static and checked for null, because a canvas may outlive the event system, and then there is no
// list to clean.
void EventSystem::RemoveCanvas(Canvas* canvas) {
  if (g_events) std::erase(g_events->canvases_, canvas);
}

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  CanvasesInDrawOrder(out);
  return out;
}

// Builds one sortable key per drawn canvas and sorts ascending, so the last entry is on top. The
// camera's place in the render system's list counts first, then sorting layer, then order.
void EventSystem::CanvasesInDrawOrder(std::vector<Canvas*>& out) const {
  std::vector<Camera*>& cameras = sortCameras_;
  RenderSystem::Get().Cameras(cameras);
  std::vector<Keyed>& keyed = sortKeys_;
  keyed.clear();
  for (Canvas* c : canvases_) {
    if (!c->IsDrawn()) continue;
    const Camera* cam = c->PlacingCamera();
    size_t rank = cameras.size();  // overlays after every camera
    // A camera missing from the list makes find return the end, which gives the same rank as an
    // overlay.
    if (cam)
      rank = static_cast<size_t>(std::find(cameras.begin(), cameras.end(), cam) - cameras.begin());
    // The plane distance is negated so that farther canvases come first: 100 and 50 become -100
    // and -50, and the canvas at 50 ends up on top. The instance id settles ties, as std::sort
    // does not keep equal elements in order.
    keyed.push_back(
        {{rank, c->SortingLayerRank(), c->SortingOrder(), -c->planeDistance, c->InstanceId()}, c});
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  out.clear();
  for (const auto& k : keyed) out.push_back(k.canvas);
}

// =============================================================================================
// [SECTION] Raycast
// =============================================================================================

namespace {

struct RayWalk {
  Vec2 screen;
  Mat4 worldToScreen;
  RaycastResult* out;
};

/// The last drawn first: children from the last sibling down, then the object itself.
bool RaycastTree(GameObject* go, Rect parentRect, RayWalk& walk) {
  if (!go->ActiveSelf()) return false;
  RectTransform* rt = RectTransform::Of(go);
  Graphic* graphic = nullptr;
  if (rt) {
    const RectTransform::Parts& parts = rt->UiParts();
    // Returning before the children are visited is what takes the whole subtree out of the
    // raycast. A disabled group has no such effect.
    if (parts.group && parts.group->Enabled() && !parts.group->BlocksRaycasts()) return false;
    graphic = parts.graphic;
  } else if (auto* group = go->GetComponent<CanvasGroup>();
             group && group->Enabled() && !group->BlocksRaycasts()) {
    return false;
  }
  // Each rect is worked out from the parent's during the descent. An object without a
  // RectTransform hands its children a default Rect.
  const Rect rect = rt ? rt->RectIn(parentRect) : Rect{};
  for (size_t i = go->ChildCount(); i-- > 0;) {
    if (RaycastTree(go->Child(i), rect, walk)) return true;
  }
  // Tested only after the children, so an object that cannot be hit itself still lets its children
  // be hit.
  if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled() || !rt) return false;
  // Screen from local is affine on the rect's plane: solve the 2x2 system for the local point.
  const Mat4& l2w = go->transform()->LocalToWorld();
  // Only the parts of worldToScreen * l2w that place the rect's plane on screen.
  const Mat4& w = walk.worldToScreen;
  // One element of worldToScreen * l2w. The matrices are indexed column first, so this is row
  // `row` of the left one times column `col` of the right one.
  auto entry = [&](int col, int row) {
    return w[0][row] * l2w[col][0] + w[1][row] * l2w[col][1] + w[2][row] * l2w[col][2] +
           w[3][row] * l2w[col][3];
  };
  // (a, c) is the local x axis as seen on screen and (b, d) the local y axis, so screen = (a*x +
  // b*y, c*x + d*y) + translation. az and bz are the depth parts of the same axes.
  const float a = entry(0, 0), b = entry(1, 0), c = entry(0, 1), d = entry(1, 1);
  const float az = entry(0, 2), bz = entry(1, 2);
  const float det = a * d - b * c;
  // Seen edge-on (within float noise of a right angle): nothing to hit.
  const float lenX2 = a * a + c * c + az * az, lenY2 = b * b + d * d + bz * bz;
  // Compares squares, so for axes of length 1 the determinant must exceed 1e-4 in size. The depth
  // parts keep the lengths large when the rect turns away while det shrinks. Written as a negated
  // "greater", it also rejects a zero scale (0 > 0) and not-a-number values, which guards the
  // divisions below.
  if (!(det * det > 1e-8f * lenX2 * lenY2)) return false;
  Vec2 translation(entry(3, 0), entry(3, 1));
  const float sx = walk.screen.x - translation.x, sy = walk.screen.y - translation.y;
  // Cramer's rule. With scale 2 and translation (100, 50), a = d = 2, b = c = 0 and det = 4; the
  // screen point (110, 70) gives sx = 10, sy = 20 and the local point (5, 10).
  const Vec2 local((d * sx - b * sy) / det, (a * sy - c * sx) / det);
  // Scenery that goes on to the screen's edges takes taps all the way there.
  if (rect.Empty() || !(graphic->extendEdges || rect.Contains(local))) return false;
  // The graphic has the last word on its own shape. A refusal counts as a miss, so the walk goes
  // on to whatever was drawn before it.
  if (!graphic->IsRaycastLocationValid(local, rect)) return false;
  walk.out->gameObject = go;
  walk.out->graphic = graphic;
  walk.out->screenPosition = walk.screen;
  walk.out->worldPosition = Vec3(l2w * Vec4(local, 0.0f, 1.0f));
  return true;
}

}  // namespace

RaycastResult EventSystem::Raycast(Vec2 screen) {
  RaycastResult result;
  // The room kept for this, unless a raycast runs inside another (then a list of its own).
  std::vector<Canvas*> own;
  std::vector<Canvas*>& canvases = raycasting_ ? own : raycastOrder_;
  const bool outer = !raycasting_;
  raycasting_ = true;
  // Resets the flag on every way out, exceptions included. Only the outermost raycast does so; if
  // a nested one did, the next nested call would overwrite the list still being walked.
  struct Done {
    bool& flag;
    bool outer;
    ~Done() {
      if (outer) flag = false;
    }
  } done{raycasting_, outer};
  CanvasesInDrawOrder(canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    RayWalk walk{screen, (*it)->WorldToScreen(), &result};
    if (RaycastTree((*it)->gameObject(), Rect{}, walk)) break;
  }
  return result;
}

// Answers from the last raycast made for this pointer. Moves that are not part of a drag make
// none, so until a drag starts this is still the press's hit.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.pointerCurrentRaycast.IsValid();
}

// The pointer leads into the map and is good only while the entry lives. Process erases the entry
// before Release, so up, click, drop and end-drag handlers get null here and should use the data
// passed to them.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() ? &it->second.data : nullptr;
}

// =============================================================================================
// [SECTION] Handlers
// =============================================================================================

namespace {

template <class I>
I* HandlerOf(Component* c, EventTriggerType type) {
  if (!c || !c->IsActiveAndEnabled()) return nullptr;
  // The relay is tested first because its type alone says nothing: it counts as a handler only for
  // event types it has an entry for.
  if (auto* relay = dynamic_cast<EventTrigger*>(c)) return relay->HasEntry(type) ? relay : nullptr;
  return dynamic_cast<I*>(c);
}

template <class I>
bool HasHandler(const GameObject* go, EventTriggerType type) {
  for (const auto& c : go->Components()) {
    if (HandlerOf<I>(c.get(), type)) return true;
  }
  return false;
}

template <class I>
GameObject* FindHandler(GameObject* from, EventTriggerType type) {
  for (GameObject* go = from; go; go = go->Parent()) {
    if (go->ActiveInHierarchy() && HasHandler<I>(go, type)) return go;
  }
  return nullptr;
}

// One walk for all three drag events, so the nearest object with any of them takes the whole drag.
// An object that only implements end-drag therefore hides a full drag handler on its parent.
GameObject* FindDragHandler(GameObject* from) {
  for (GameObject* go = from; go; go = go->Parent()) {
    if (!go->ActiveInHierarchy()) continue;
    if (HasHandler<IBeginDragHandler>(go, EventTriggerType::BeginDrag) ||
        HasHandler<IDragHandler>(go, EventTriggerType::Drag) ||
        HasHandler<IEndDragHandler>(go, EventTriggerType::EndDrag)) {
      return go;
    }
  }
  return nullptr;
}

/// Sends to every handler of the type on `target`. Handlers may add, remove and destroy
/// anything: the list is taken first and each handler checked again before its call.
/// The handler lists of Execute, one for each level of nesting (a handler may send another
/// event), kept from call to call so that a drag's every move allocates nothing.
class HandlerLists {
 public:
  HandlerLists() {
    // Grows only when a nesting depth is reached for the first time; later calls at that depth
    // reuse the vector and its capacity.
    if (lists_.size() <= depth_) lists_.emplace_back();
    lists_[depth_].clear();
    ++depth_;
  }
  ~HandlerLists() { lists_[--depth_].clear(); }
  HandlerLists(const HandlerLists&) = delete;
  HandlerLists& operator=(const HandlerLists&) = delete;
  // Gives the innermost list, so it must be read before any handler runs. Execute keeps the
  // reference for that reason.
  std::vector<Ref<Component>>& List() { return lists_[depth_ - 1]; }

 private:
  static inline std::deque<std::vector<Ref<Component>>> lists_;  // deque: taken lists stay put
  static inline size_t depth_ = 0;
};

template <class I, class F>
void Execute(GameObject* target, EventTriggerType type, const char* what, F&& call) {
  if (!target) return;
  HandlerLists lists;
  std::vector<Ref<Component>>& handlers = lists.List();
  for (const auto& c : target->Components()) {
    if (HandlerOf<I>(c.get(), type)) handlers.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : handlers) {
    I* handler = HandlerOf<I>(ref.Get(), type);
    if (!handler) continue;
    // Caught per handler, so one that throws does not keep the event from the others or break off
    // the frame's remaining touches.
    try {
      call(*handler);
    } catch (...) {
      Log::Error(fmt::format("Exception in {} of {} on '{}': {}", what, ref->TypeName(),
                             ref->gameObject()->Path(), CurrentExceptionText()));
    }
  }
}

}  // namespace

// =============================================================================================
// [SECTION] Pointer processing
// =============================================================================================

void EventSystem::Process() {
  CanvasesInDrawOrder(layoutOrder_);  // Process never runs inside itself
  // Done before any touch is handled, so that raycasts test against this frame's positions.
  for (Canvas* c : layoutOrder_) c->UpdateLayout();
  // A copy, as handlers may feed input; kept from frame to frame so a frame allocates nothing.
  touches_.assign(Input::Touches().begin(), Input::Touches().end());
  const std::vector<Touch>& touches = touches_;
  // Pointers no longer reported (multi-touch switched off, a lost end) are cancelled.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const bool reported = std::any_of(touches.begin(), touches.end(),
                                      [&](const Touch& t) { return t.fingerId == it->first; });
    if (reported) {
      ++it;
      continue;
    }
    // Moved out and erased before the handlers run, so the state stays valid whatever they do to
    // the map and the pointer already reads as released.
    PointerState state = std::move(it->second);
    it = pointers_.erase(it);
    Release(state, Touch{state.data.pointerId, state.data.position, Vec2(0), TouchPhase::Canceled},
            true);
  }
  for (const Touch& touch : touches) {
    auto it = pointers_.find(touch.fingerId);
    switch (touch.phase) {
      case TouchPhase::Began:
        // A second Began for a finger still held down: the old press is cancelled first, so its up
        // and end-drag go out before the new down.
        if (it != pointers_.end()) {
          PointerState old = std::move(it->second);
          pointers_.erase(it);
          Release(old, touch, true);
        }
        Press(touch);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (it != pointers_.end()) Move(it->second, touch);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (it != pointers_.end()) {
          PointerState state = std::move(it->second);
          pointers_.erase(it);
          const bool canceled = touch.phase == TouchPhase::Canceled;
          // Delivers the last stretch of movement before the release. A finger that went down on a
          // drag handler and is next reported as ended 12 px away still gets begin-drag, drag,
          // drop and end-drag.
          if (!canceled) Move(state, touch);
          Release(state, touch, canceled);
        }
        break;
    }
  }
}

// Each search covers the whole ancestor chain before the next begins, so a down handler on a
// distant ancestor wins over a click handler on the hit object itself.
GameObject* EventSystem::PressTargetOf(GameObject* hit) {
  if (GameObject* down = FindHandler<IPointerDownHandler>(hit, EventTriggerType::PointerDown)) {
    return down;
  }
  if (GameObject* click = FindHandler<IPointerClickHandler>(hit, EventTriggerType::PointerClick)) {
    return click;
  }
  return FindDragHandler(hit);
}

void EventSystem::Press(const Touch& touch) {
  PointerState& state = pointers_[touch.fingerId];
  state = PointerState{};
  PointerEventData& d = state.data;
  d.pointerId = touch.fingerId;
  d.position = d.pressPosition = touch.position;
  d.eligibleForClick = true;
  const RaycastResult hit = Raycast(touch.position);
  d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
  d.pointerEnter = d.rawPointerPress = hit.gameObject;
  GameObject* go = hit.gameObject.Get();
  GameObject* down = FindHandler<IPointerDownHandler>(go, EventTriggerType::PointerDown);
  GameObject* click = FindHandler<IPointerClickHandler>(go, EventTriggerType::PointerClick);
  // Remembered for Release, which clicks only if the same object is found again.
  state.clickTarget = click;
  d.pointerPress = down ? down : click;
  d.pointerDrag = FindDragHandler(go);
  // The data is copied so that a handler pressing again (a nested Process) cannot pull the map
  // entry out from under the call.
  PointerEventData data = d;
  Execute<IPointerDownHandler>(down, EventTriggerType::PointerDown, "OnPointerDown",
                               [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // The entry is looked up again because a handler may have removed it. Only `used` is carried
  // back; other changes a down handler makes to its copy are lost.
  if (auto it = pointers_.find(touch.fingerId); it != pointers_.end())
    it->second.data.used = data.used;
}

void EventSystem::Move(PointerState& state, const Touch& touch) {
  PointerEventData& d = state.data;
  // Must come before the position is overwritten, as it is measured from the previous one.
  d.delta = touch.position - d.position;
  d.position = touch.position;
  const bool moved = d.delta != Vec2(0);
  GameObject* drag = d.pointerDrag.Get();
  // Measured straight from the press point, not along the path: an offset of (3, 4) is 5 px and
  // does nothing, (6, 8) is 10 px and starts the drag.
  if (!d.dragging && drag && glm::length(d.position - d.pressPosition) >= kDragThreshold) {
    d.dragging = true;
    // A button inside a draggable list loses its click once the list takes the drag. An object
    // that handles both click and drag keeps its click.
    if (!(d.pointerDrag == state.clickTarget)) d.eligibleForClick = false;
    d.pointerCurrentRaycast = Raycast(d.position);
    d.pointerEnter = d.pointerCurrentRaycast.gameObject;
    Execute<IBeginDragHandler>(drag, EventTriggerType::BeginDrag, "OnBeginDrag",
                               [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
  } else if (d.dragging && moved) {
    d.pointerCurrentRaycast = Raycast(d.position);
    d.pointerEnter = d.pointerCurrentRaycast.gameObject;
  }
  // Not an else branch: the move that starts a drag also sends the first OnDrag. Its delta covers
  // this step only, not the way from the press. The target is read again, since OnBeginDrag may
  // have changed or destroyed it.
  if (d.dragging && moved) {
    Execute<IDragHandler>(d.pointerDrag.Get(), EventTriggerType::Drag, "OnDrag",
                          [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

void EventSystem::Release(PointerState& state, const Touch& touch, bool canceled) {
  PointerEventData& d = state.data;
  if (!canceled) {
    d.position = touch.position;
    d.pointerCurrentRaycast = Raycast(touch.position);
  } else {
    // With no hit there is nothing under the pointer for a cancelled touch.
    d.pointerCurrentRaycast = RaycastResult{};
  }
  d.pointerEnter = d.pointerCurrentRaycast.gameObject;
  GameObject* under = d.pointerCurrentRaycast.gameObject.Get();

  // Searched from the object first hit by the press, not from what is under the pointer now, so a
  // finger that slid away still sends up to where it went down.
  GameObject* up =
      FindHandler<IPointerUpHandler>(d.rawPointerPress.Get(), EventTriggerType::PointerUp);
  Execute<IPointerUpHandler>(up, EventTriggerType::PointerUp, "OnPointerUp",
                             [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Checked after OnPointerUp, which receives this same data and can therefore call off the click
  // by clearing eligibleForClick.
  if (!canceled && d.eligibleForClick) {
    GameObject* click = FindHandler<IPointerClickHandler>(under, EventTriggerType::PointerClick);
    // Compares click handlers, not hit objects: pressing a button's label and releasing on its
    // icon is still a click.
    if (click && state.clickTarget == click) {
      Execute<IPointerClickHandler>(click, EventTriggerType::PointerClick, "OnPointerClick",
                                    [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
  }
  if (!canceled && d.dragging) {
    GameObject* drop = FindHandler<IDropHandler>(under, EventTriggerType::Drop);
    Execute<IDropHandler>(drop, EventTriggerType::Drop, "OnDrop",
                          [&](IDropHandler& h) { h.OnDrop(d); });
  }
  // Sent on cancel too, so every handler that saw a drag begin can put things back.
  if (d.dragging) {
    Execute<IEndDragHandler>(d.pointerDrag.Get(), EventTriggerType::EndDrag, "OnEndDrag",
                             [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  // Cleared last, so the handlers above can still tell whether the release ended a drag.
  d.dragging = false;
  d.eligibleForClick = false;
}

}  // namespace Engine
