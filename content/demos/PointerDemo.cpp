#include "content/demos/PointerDemo.h"

#include <string>
#include <vector>

#include "content/shell/ShellLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasAttachedCamera.h"
#include "game/ui/ClampImage.h"
#include "game/ui/ColliderControl.h"
#include "game/ui/Demo1.h"
#include "game/ui/Demo2.h"
#include "game/ui/Demo3.h"
#include "game/ui/GridControlSize.h"
#include "game/ui/Test.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
namespace Ui = Game::Scripts::Ui;

namespace {

constexpr const char* kPointerDemoScene = "Demo pointer";

const Color kInk = Color::Hex(0x3D2C5C);
const Color kPanel = Color::Hex(0xFBE7C0);
const Color kWell = Color::Hex(0xFFF8EA);

// A UI object centred at `center` (UI units from the parent's centre, y up).
Engine::RectTransform* Rect(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(center);
  return rt;
}

Engine::Image* Flat(const std::string& name, GameObject* parent, Vec2 center, Vec2 size,
                    Color color) {
  auto* image = Rect(name, parent, center, size)->gameObject()->AddComponent<Engine::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

Engine::Image* Picture(const std::string& name, GameObject* parent, Vec2 center, Vec2 size,
                       const char* picture) {
  auto* image = Rect(name, parent, center, size)->gameObject()->AddComponent<Engine::Image>();
  image->SetSprite(Engine::Sprites::Get(picture));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                    Vec2 center, Vec2 size, int fontSize) {
  auto* label = Rect(name, parent, center, size)->gameObject()->AddComponent<Engine::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->alignment = Engine::TextAnchor::MiddleCenter;
  label->SetColor(kInk);
  label->raycastTarget = false;
  return label;
}

// A panel of the screen with its title along the top; positions inside are from its centre.
GameObject* Panel(const std::string& name, GameObject* canvas, Vec2 artCenter, Vec2 size,
                  const std::string& title) {
  Engine::Image* panel = Flat(name, canvas, {0, 0}, size, kPanel);
  Shell::Place(panel->gameObject(), artCenter, size);
  Label(name + " title", panel->gameObject(), title, {0, size.y / 2 - 50}, {size.x, 70}, 46);
  return panel->gameObject();
}

// A numbered frame button of 200 x 200.
Engine::Button* NumberButton(const std::string& name, GameObject* parent, Vec2 center,
                             const std::string& number) {
  Engine::Image* frame = Picture(name, parent, center, {200, 200}, "BtnJobFrame");
  frame->raycastTarget = true;
  Label(name + " number", frame->gameObject(), number, {0, 4}, {200, 200}, 120);
  return frame->gameObject()->AddComponent<Engine::Button>();
}

// Left: the three pointer demonstrations and the director that takes them in turn.
void BuildPointerPanel(GameObject* canvas) {
  GameObject* panel = Panel("Pointer demos", canvas, {360, 580}, {600, 880}, "Tutorial pointer");
  auto* director = panel->AddComponent<PointerDemoDirector>();

  Engine::Button* tap = NumberButton("Demo1 button", panel, {0, 215}, "1");
  auto* demo1 = tap->gameObject()->AddComponent<Ui::Demo1>();
  demo1->button = tap;

  // The glide's track, its two ends, and the button on it.
  Flat("Demo2 track", panel, {0, -20}, {420, 18}, Color::Hex(0xE2C48E));
  auto* from = Rect("Demo2 start", panel, {-180, -20}, {0, 0});
  auto* to = Rect("Demo2 end", panel, {180, -20}, {0, 0});
  Engine::Button* glide = NumberButton("Demo2 button", panel, {-180, -20}, "2");
  auto* demo2 = glide->gameObject()->AddComponent<Ui::Demo2>();
  demo2->button = glide;
  demo2->startPoint = from->transform();
  demo2->endPoint = to->transform();
  demo2->secondsEachWay = 2.0f;

  // The drag hint goes from the button to the faint frame, its goal.
  Engine::Image* goal = Picture("Demo3 goal", panel, {180, -255}, {200, 200}, "BtnJobFrame");
  goal->SetColor({1, 1, 1, 0.4f});
  Engine::Button* drag = NumberButton("Demo3 button", panel, {-180, -255}, "3");
  auto* demo3 = drag->gameObject()->AddComponent<Ui::Demo3>();
  demo3->button = drag;
  demo3->startPoint = drag->transform();
  demo3->endPoint = goal->transform();

  for (Ui::TutorialPointerDemo* demo :
       {static_cast<Ui::TutorialPointerDemo*>(demo1), static_cast<Ui::TutorialPointerDemo*>(demo2),
        static_cast<Ui::TutorialPointerDemo*>(demo3)}) {
    demo->SetEnabled(false);  // the director starts them one at a time
    director->demos.emplace_back(demo);
  }
}

// One grid: a container hung from the top of an area `width` wide whose top is at `top`, tinted
// so that the height the layout gives it shows, with a picture item for each name.
Game::Scripts::Ui::GridControlSize* Grid(const std::string& name, GameObject* panel, float top,
                                         float width, const std::vector<std::string>& items,
                                         float itemSize) {
  GameObject* area = Rect(name + " area", panel, {0, top - 1}, {width, 2})->gameObject();
  Engine::Image* container = Flat(name, area, {0, 0}, {0, 0}, kWell);
  Engine::RectTransform::Of(container->gameObject())->SetPivot({0.5f, 1});
  for (const std::string& item : items) {
    Picture(item, container->gameObject(), {0, 0}, {itemSize, itemSize}, item.c_str());
  }
  auto* grid = container->gameObject()->AddComponent<Ui::GridControlSize>();
  grid->spaceOfRow = 16;
  grid->topDistance = 24;
  grid->botDistance = 24;
  grid->heightItem = itemSize;
  grid->widthItem = itemSize;
  return grid;
}

// Middle: two grids. Seven fruits and a hidden eighth, three to a row, the last row centred;
// six toys, four to a row from the left.
void BuildGridPanel(GameObject* canvas) {
  GameObject* panel = Panel("Grid demo", canvas, {960, 580}, {520, 880}, "GridControlSize");
  Ui::GridControlSize* fruits =
      Grid("Fruit grid", panel, 340, 460,
           {"emoji_apple", "emoji_banana", "emoji_carrot", "emoji_cheese", "emoji_grapes",
            "emoji_pizza", "emoji_strawberry", "emoji_cake"},
           110);
  fruits->numberOfItemInRow = 3;
  fruits->isAlignmentCenter = true;
  fruits->anchorsLeft = 0.2f;
  fruits->anchorsSpace = 0.3f;
  fruits->gameObject()->Child(7)->SetActive(false);  // left out of the grid
  fruits->ResetAllItems();

  Ui::GridControlSize* toys = Grid(
      "Toy grid", panel, -110, 460,
      {"emoji_ball", "emoji_kite", "emoji_yo_yo", "emoji_teddy_bear", "emoji_drum", "emoji_robot"},
      90);
  toys->numberOfItemInRow = 4;
  toys->anchorsLeft = 0.125f;
  toys->anchorsSpace = 0.25f;
  toys->ResetAllItems();
}

// Right, top: a wide and a tall picture, each fitted into a box of 220 x 220.
void BuildClampPanel(GameObject* canvas) {
  GameObject* panel = Panel("Clamp demo", canvas, {1560, 360}, {600, 440}, "ClampImage");
  const char* pictures[] = {"TeacherBoard", "LoadBalloon"};
  for (int i = 0; i < 2; ++i) {
    const Vec2 at{i == 0 ? -140.0f : 140.0f, -30};
    Flat(std::string("Box ") + pictures[i], panel, at, {220, 220}, kWell);
    auto* rt = Rect(std::string("Clamped ") + pictures[i], panel, at, {220, 220});
    rt->gameObject()->AddComponent<Engine::Image>()->raycastTarget = false;
    auto* clamp = rt->gameObject()->AddComponent<Ui::ClampImage>();
    clamp->maxSize = {220, 220};
    clamp->SetSprite(Engine::Sprites::Get(pictures[i]));
  }
}

// A car whose trigger body is its rect, facing `facing` (-1: to the right).
GameObject* Car(const std::string& name, GameObject* parent, Vec2 at, float facing) {
  GameObject* car = Rect(name, parent, at, {170, 170})->gameObject();
  Picture(name + " picture", car, {0, 0}, {170, 170}, "emoji_car")
      ->transform()
      ->SetLocalScale({facing, 1, 1});
  auto* body = car->AddComponent<Engine::BoxCollider2D>();
  body->SetSize({150, 100});
  body->SetIsTrigger(true);
  car->AddComponent<Ui::ColliderControl>();
  return car;
}

// Right, bottom: two cars drive into each other and back, over and over; each time their
// triggers meet, Test writes its line and a star flashes between them.
void BuildTriggerPanel(GameObject* canvas) {
  GameObject* panel = Panel("Trigger demo", canvas, {1560, 810}, {600, 420}, "ColliderControl");
  Flat("Road", panel, {0, -120}, {540, 20}, Color::Hex(0x9C94B8));
  Engine::Image* star = Picture("Bump star", panel, {0, 40}, {110, 110}, "FxStar");
  star->transform()->SetLocalScale(Vec3(0));
  GameObject* left = Car("Left car", panel, {-190, -50}, -1);
  GameObject* right = Car("Right car", panel, {190, -50}, 1);
  left->AddComponent<Ui::Test>();

  Engine::Ref<Engine::Transform> starRef = star->transform();
  right->GetComponent<Ui::ColliderControl>()->Event_TriggerEnter.Add(
      [starRef](Engine::Collider2D&) {
        Engine::Transform* t = starRef.Get();
        if (!t) return;
        Engine::Tweens::Kill(t);
        t->SetLocalScale(Vec3(0));
        Engine::TransformTweens::Scale(t, Vec3(1), 0.25f)
            .SetEase(Engine::Ease::OutQuad)
            .SetLoops(2, Engine::LoopType::Yoyo);
      });
  for (auto [car, to] : {std::pair{left, -70.0f}, std::pair{right, 70.0f}}) {
    Engine::UiTweens::AnchorPosAxis(Engine::RectTransform::Of(car), Engine::Axis::X, to, 1.2f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

void BuildPointerDemo(Engine::Scene&) {
  Shell::MakeCamera()->backgroundColor = Color::Hex(0xFFF6E0);
  Engine::Canvas* canvas = Shell::MakeCanvas("Canvas", nullptr, 0);
  canvas->gameObject()->AddComponent<Ui::CanvasAttachedCamera>();
  GameObject* root = canvas->gameObject();
  Label("Title", root, "UI utilities", {0, 470}, {1200, 100}, 64);
  BuildPointerPanel(root);
  BuildGridPanel(root);
  BuildClampPanel(root);
  BuildTriggerPanel(root);
}

}  // namespace

// PointerDemoDirector ----------------------------------------------------------------------------

void PointerDemoDirector::Start() {
  for (size_t i = 0; i < demos.size(); ++i) {
    Ui::TutorialPointerDemo* demo = demos[i].Get();
    if (!demo || !demo->button) continue;
    demo->button->onClick.Add(
        Engine::Bind(this, [i](PointerDemoDirector* self) { self->Clicked(i); }));
  }
  current_ = 0;
  if (!demos.empty() && demos[0]) demos[0]->SetEnabled(true);
}

void PointerDemoDirector::Clicked(size_t index) {
  if (index != current_ || switching_) return;
  switching_ = true;
  StartCoroutine(NextFromNextFrame());
}

Engine::Routine PointerDemoDirector::NextFromNextFrame() {
  // The click stops the pointer at the end of this frame; a hint started before then would
  // be stopped with it.
  co_yield Engine::Wait::NextFrame();
  if (demos[current_]) demos[current_]->SetEnabled(false);
  current_ = (current_ + 1) % demos.size();
  if (demos[current_]) demos[current_]->SetEnabled(true);
  switching_ = false;
}

void RegisterPointerDemo() {
  Engine::SceneManager::Register({kPointerDemoScene, BuildPointerDemo, {}});
}

std::string PointerDemoScene(std::string_view demo) {
  return demo == "pointer" ? kPointerDemoScene : "";
}

}  // namespace Content
