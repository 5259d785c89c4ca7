// The demo scene of the dragging and path blocks ("Demo paths", tinyjobs --demo paths):
//   left:   push a star along a U-shaped road (down, then right, then up), with its progress;
//   middle: a wave whose middle point bobs, redrawn every frame;
//   right:  a gem going round a loop in 30 steps, a gem to drag freely and one that only
//           slides sideways.
// Paths and their points are world objects (camera: 100 pixels per unit on 1920x1080); the
// things a child touches are UI images on the canvas.
#include <string>

#include "content/effects/EffectTemplates.h"
#include "content/guidance/GuidanceContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/guidance/ActionLibDemos.h"
#include "game/guidance/CustomPath.h"
#include "game/guidance/DragFollowPath.h"
#include "game/guidance/DragObject.h"
#include "game/guidance/DrawPath.h"
#include "game/guidance/PointDir.h"

namespace Content {

using Engine::GameObject;
using Engine::Vec3;
using Zenk::ActionLib::CustomPath;
using Zenk::ActionLib::PointDir;

namespace {

// Builds one scene from three independent groups, each a path in the world with components that
// move a picture, redraw the line or report progress. MakePath creates the points and measures the
// path, Draw gives it a visible line, and Picture makes the canvas images. The canvas uses the
// same camera as the paths, so a picture can sit exactly on a line. The scene's name ties
// registration to the command-line lookup, so both use this constant.
constexpr const char* kPathsDemoScene = "Demo paths";

// The direction comes last and has a default, so the wave and the loop can leave it out; such
// points get no PointDir component.
struct PointSpec {
  Vec3 at;
  Vec3 in;   // incoming handle, relative to the point
  Vec3 out;  // outgoing handle, relative to the point
  PointDir::DirOption dir = PointDir::DirOption::None;
};

// The path is a small hierarchy: one child per point, in travel order, each with an "In" and an
// "Out" child for its handles.
CustomPath* MakePath(const std::string& name, const std::vector<PointSpec>& points) {
  GameObject* go = GameObject::Create(name);
  auto* path = go->AddComponent<CustomPath>();
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* p = GameObject::Create("Point " + std::to_string(i), go);
    p->transform()->SetPosition(points[i].at);
    // Handles are placed locally under their point, so moving a point carries them along. The
    // bobbing wave relies on this to keep the shape of its curve at the middle.
    GameObject::Create("In", p)->transform()->SetLocalPosition(points[i].in);
    GameObject::Create("Out", p)->transform()->SetLocalPosition(points[i].out);
    if (points[i].dir != PointDir::DirOption::None)
      p->AddComponent<PointDir>()->dir = points[i].dir;
  }
  // Measuring has to wait until all points and handles are in place, since the lengths depend on
  // them.
  path->MeasureLengths();
  return path;
}

Zenk::ActionLib::DrawPath* Draw(CustomPath* path, Engine::Color color, float width, int points) {
  auto* line = path->gameObject()->AddComponent<Engine::LineRenderer>();
  line->SetColor(color);
  line->width = width;
  line->SetSortingOrder(-1);  // under the canvas's pictures
  auto* draw = path->gameObject()->AddComponent<Zenk::ActionLib::DrawPath>();
  draw->line = line;
  draw->path = path;
  draw->pointNumb = points;
  // The line, the path and the point count must be set before this call, which draws with them.
  // After it the path is visible without waiting for a later update.
  draw->RendererPath();
  return draw;
}

Engine::Image* Picture(GameObject* parent, const std::string& name, const char* picture,
                       Engine::Vec2 size, bool touchable) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSprite(Engine::Sprites::Get(picture));
  image->preserveAspect = true;
  image->raycastTarget = touchable;
  // Pass touchable as true for anything handed to DragFollowPath: it is given the picture's
  // EventTrigger, and a picture made without one would yield null.
  if (touchable) go->AddComponent<Engine::EventTrigger>();
  return image;
}

void BuildPathsDemo(Engine::Scene&) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* camera = camGo->AddComponent<Engine::Camera>();
  // The size is half the visible height: 2 x 5.4 = 10.8 units for 1080 pixels, which gives the 100
  // pixels per unit. At 16:9 the width is 19.2 units, so the road's left leg at x = -7.6 lies 200
  // pixels from the left edge.
  camera->SetOrthographicSize(5.4f);
  camera->referenceAspect = 16.0f / 9.0f;
  camera->backgroundColor = Engine::Color::Hex(0xFFF6E0);

  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Engine::RectTransform>();
  canvasGo->AddComponent<Engine::CanvasScaler>()->screenMatchMode =
      Engine::CanvasScaler::ScreenMatchMode::Expand;
  canvasGo->AddComponent<Engine::Canvas>()->SetCamera(camera);

  const Engine::Color road = Engine::Color::Hex(0x9C94B8);
  using Dir = PointDir::DirOption;

  // Left: the U-shaped road.
  CustomPath* road1 =
      MakePath("Road", {{{-7.6f, 3.0f, 0}, {0, 0, 0}, {0, -3.0f, 0}, Dir::Down},
                        {{-5.6f, -2.2f, 0}, {-2.0f, 0, 0}, {2.0f, 0, 0}, Dir::Right},
                        {{-3.6f, 3.0f, 0}, {0, -3.0f, 0}, {0, 0, 0}, Dir::Up}});
  // The handles shape the U: the first point's outgoing handle ends at {-7.6, 0} and the second's
  // incoming one at {-7.6, -2.2}, so the left leg drops straight before it turns. The line is 90
  // pixels wide, half the star's size.
  Draw(road1, road, 0.9f, 80);
  Engine::Image* star = Picture(canvasGo, "Star", "DiamondYellow", {180, 180}, true);
  auto* follow = road1->gameObject()->AddComponent<Zenk::ActionLib::DragFollowPath>();
  follow->SetMovePath(road1);
  follow->SetDragObject(star->gameObject()->GetComponent<Engine::EventTrigger>());
  GameObject* label = GameObject::Create("Progress", canvasGo);
  auto* labelRt = label->AddComponent<Engine::RectTransform>();
  labelRt->SetSizeDelta({600, 90});
  // Canvas positions count from the centre with y up. The road is centred on x = -5.6 units, which
  // is -560 pixels, so the text stands over the middle of the U, 140 pixels above its ends.
  labelRt->SetAnchoredPosition({-560, 440});
  auto* text = label->AddComponent<Engine::Text>();
  text->fontSize = 64;
  text->alignment = Engine::TextAnchor::MiddleCenter;
  text->SetColor(Engine::Color::Hex(0x3D2C5C));
  text->raycastTarget = false;
  auto* followDemo = road1->gameObject()->AddComponent<Zenk::ActionLib::DragFollowPathDemo>();
  followDemo->dragFollowPath = follow;
  followDemo->progressText = text;

  // Middle: the bobbing wave.
  CustomPath* wave = MakePath("Wave", {{{-2.2f, 0.5f, 0}, {0, 0, 0}, {0.8f, 1.6f, 0}},
                                       {{0.0f, 0.5f, 0}, {-0.8f, -1.6f, 0}, {0.8f, 1.6f, 0}},
                                       {{2.2f, 0.5f, 0}, {-0.8f, -1.6f, 0}, {0, 0, 0}}});
  // The drawer is kept because the demo component redraws the wave through it; without a redraw
  // the line would stay still while its point moves.
  auto* waveDraw = Draw(wave, Engine::Color::Hex(0x3FA7F5), 0.25f, 60);
  auto* waveDemo = wave->gameObject()->AddComponent<Zenk::ActionLib::DrawPathDemo>();
  waveDemo->drawPath = waveDraw;
  // Points count from zero, so index 1 is the middle one of three and both ends stay fixed.
  waveDemo->movingPoint = wave->GetPoint(1)->transform();
  waveDemo->offset = {0, 2.5f, 0};

  // Right: the loop, stepped round by a gem.
  CustomPath* loop = MakePath("Loop", {{{5.6f, 3.4f, 0}, {-1.5f, 0, 0}, {1.5f, 0, 0}},
                                       {{7.8f, 1.4f, 0}, {0, 1.3f, 0}, {0, -1.3f, 0}},
                                       {{5.6f, -0.6f, 0}, {1.5f, 0, 0}, {-1.5f, 0, 0}},
                                       {{3.4f, 1.4f, 0}, {0, -1.3f, 0}, {0, 1.3f, 0}},
                                       {{5.6f, 3.4f, 0}, {-1.5f, 0, 0}, {1.5f, 0, 0}}});
  // The last point repeats the first, handles included, so the loop closes without a gap or a
  // kink. Change the two together.
  Draw(loop, Engine::Color::Hex(0xC9B8FF), 0.2f, 80);
  // The rider is moved by the demo component alone, so it takes no touches and gets no event
  // trigger.
  Engine::Image* rider = Picture(canvasGo, "Rider", "DiamondBlue", {120, 120}, false);
  auto* move = loop->gameObject()->AddComponent<Zenk::ActionLib::MoveFollowPathDemo>();
  move->path = loop;
  move->mover = rider->transform();
  move->steps = 30;
  move->velocity = 15.0f;

  // Right, below: free and sideways dragging.
  Engine::Image* free = Picture(canvasGo, "Free gem", "DiamondPink", {200, 200}, true);
  free->rectTransform()->SetAnchoredPosition({420, -260});
  // DragObject has to be added before the next statement looks it up; in the other order the demo
  // component would be given null.
  free->gameObject()->AddComponent<Zenk::ActionLib::DragObject>();
  free->gameObject()->AddComponent<Zenk::ActionLib::DemoDragObject>()->dragObject =
      free->gameObject()->GetComponent<Zenk::ActionLib::DragObject>();
  Engine::Image* slider = Picture(canvasGo, "Slider gem", "DiamondGreen", {200, 200}, true);
  slider->rectTransform()->SetAnchoredPosition({720, -420});
  slider->gameObject()->AddComponent<Zenk::ActionLib::DragObject>();
  auto* sliderDemo = slider->gameObject()->AddComponent<Zenk::ActionLib::DemoDragObject>();
  sliderDemo->dragObject = slider->gameObject()->GetComponent<Zenk::ActionLib::DragObject>();
  // This one switch sets the slider apart from the free gem, which keeps the component's default.
  sliderDemo->vertical = false;
}

}  // namespace

// Needs to run before the scene is opened by name.
void RegisterPathsDemo() { Engine::SceneManager::Register({kPathsDemoScene, BuildPathsDemo, {}}); }

// The comparison is exact, so "Paths" with a capital doesn't select the demo.
std::string PathsDemoScene(std::string_view demo) { return demo == "paths" ? kPathsDemoScene : ""; }

void RegisterGuidanceContent() {
  RegisterEffectTemplates();
  RegisterTutorialCanvas();
  RegisterPathsDemo();
}

}  // namespace Content
