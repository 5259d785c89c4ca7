// The canvas camera binding: the camera, layer and order on its first frame, the new main camera
// for every living binding after each scene load (kept and newly loaded canvases alike), and no
// listener left behind by a binding that is gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CanvasAttachedCamera.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Game::Scripts::Ui::CanvasAttachedCamera;

namespace {

class CanvasAttachedCameraTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    SortingLayer::SetLayers({"Default", "Popups"});
    // Each loaded scene has its own camera and a bound canvas.
    SceneManager::Register({"Next", [](Scene&) { Build("Next"); }, {}});
    SceneManager::Register({"Last", [](Scene&) { Build("Last"); }, {}});
  }
  static void Build(const std::string& scene) {
    auto* cam = GameObject::Create(scene + " Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(5.4f);
    Bound(scene + " canvas", "Default", 3);
  }
  /// A canvas with no camera of its own, bound by a CanvasAttachedCamera.
  static CanvasAttachedCamera* Bound(const std::string& name, const std::string& layer, int order,
                                     bool active = true) {
    auto* go = GameObject::Create(name);
    go->SetActive(active);
    go->AddComponent<RectTransform>();
    go->AddComponent<CanvasScaler>();
    go->AddComponent<Canvas>();
    auto* binding = go->AddComponent<CanvasAttachedCamera>();
    binding->sortingLayerName = layer;
    binding->orderInLayer = order;
    return binding;
  }
  static Canvas* CanvasOf(const CanvasAttachedCamera* binding) {
    return binding->gameObject()->GetComponent<Canvas>();
  }
  static std::string CameraName(const CanvasAttachedCamera* binding) {
    const Camera* cam = CanvasOf(binding)->camera();
    return cam ? cam->gameObject()->Name() : "none";
  }
  void Load(const std::string& scene) {
    SceneManager::LoadSceneAsync(scene);
    Seconds(0.2);
    ASSERT_EQ(SceneManager::ActiveScene().Name(), scene);
  }
};

TEST_F(CanvasAttachedCameraTest, OnItsFirstFrameTheCanvasTakesTheMainCameraLayerAndOrder) {
  CanvasAttachedCamera* binding = Bound("Popup canvas", "Popups", 7);
  EXPECT_EQ(CanvasOf(binding)->camera(), nullptr);  // not before it runs
  Frames(1);
  EXPECT_EQ(CanvasOf(binding)->camera(), camera);
  EXPECT_EQ(CanvasOf(binding)->SortingLayerName(), "Popups");
  EXPECT_EQ(CanvasOf(binding)->SortingOrder(), 7);
  // Laid out by the camera at once: its centre is the camera's view centre, in camera units.
  EXPECT_NEAR(binding->transform()->Position().x, 0, 1e-4);
  EXPECT_NEAR(binding->transform()->LossyScale().x, 0.01f, 1e-6);  // 100 px a unit
}

TEST_F(CanvasAttachedCameraTest, EverySceneLoadGivesEveryLivingBindingTheNewMainCamera) {
  CanvasAttachedCamera* kept = Bound("Kept canvas", "Popups", 5);
  DontDestroyOnLoad(kept->gameObject());
  Frames(1);
  ASSERT_EQ(CameraName(kept), "Main Camera");

  Load("Next");
  EXPECT_EQ(CameraName(kept), "Next Camera");
  EXPECT_EQ(CanvasOf(kept)->SortingLayerName(), "Popups");
  EXPECT_EQ(CanvasOf(kept)->SortingOrder(), 5);
  std::vector<CanvasAttachedCamera*> all = FindObjectsOfType<CanvasAttachedCamera>();
  ASSERT_EQ(all.size(), 2u);
  for (CanvasAttachedCamera* b : all) EXPECT_EQ(CameraName(b), "Next Camera");

  // Taken again after the next load too (the "Next" canvas went with its scene).
  Load("Last");
  all = FindObjectsOfType<CanvasAttachedCamera>();
  ASSERT_EQ(all.size(), 2u);
  for (CanvasAttachedCamera* b : all) EXPECT_EQ(CameraName(b), "Last Camera");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(CanvasAttachedCameraTest, ABindingListensFromItsCreationUntilItIsDestroyed) {
  const size_t before = World::Get().SceneLoaded().Count();
  CanvasAttachedCamera* gone = Bound("Gone canvas", "Default", 0);
  CanvasAttachedCamera* removed = Bound("Removed canvas", "Default", 0);
  CanvasAttachedCamera* sleeping = Bound("Sleeping canvas", "Default", 0, /*active=*/false);
  EXPECT_EQ(World::Get().SceneLoaded().Count(), before + 2);  // the inactive one is not made yet
  for (CanvasAttachedCamera* b : {gone, removed, sleeping}) DontDestroyOnLoad(b->gameObject());
  Frames(1);

  Destroy(gone->gameObject());
  Destroy(removed);  // the component alone; its canvas stays
  Destroy(sleeping->gameObject());
  Frames(1);
  EXPECT_EQ(World::Get().SceneLoaded().Count(), before);
  // A load after they went calls into none of them (ASan would see it).
  Load("Next");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(CanvasAttachedCameraTest, WithoutACanvasItSaysSoAndDoesNothing) {
  auto* go = GameObject::Create("No canvas");
  go->AddComponent<RectTransform>();
  go->AddComponent<CanvasAttachedCamera>();
  Frames(1);
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'No canvas' has no Canvas"), std::string::npos);
}

}  // namespace
