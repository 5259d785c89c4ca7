// Start-up: FirebaseInit's settings and analytics check, "MENU" reached after success and after
// a failed check, Bootstrap creating the ads facade under its persistent object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Network.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/sdk/analytics/Analytics.h"
#include "game/services/AdsManager.h"
#include "game/services/Bootstrap.h"
#include "game/services/FirebaseInit.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class StartupTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Resources::AddJson("AdmobConfig", R"({"UseTestID": true})");
    SceneManager::Register(SceneDef{"Start",
                                    [](Scene&) {
                                      GameObject::Create("Firebase")->AddComponent<FirebaseInit>();
                                      GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
                                    },
                                    {}});
    // A stand-in for the home screen.
    SceneManager::Register(SceneDef{"MENU", [](Scene&) { GameObject::Create("Home"); }, {}});
  }

  /// Steps frames until "MENU" is active (the check's worker decides when); false after 10 s.
  bool UntilMenu() {
    for (int i = 0; i < 600; ++i) {
      if (SceneManager::ActiveScene().Name() == "MENU") return true;
      Frames(1);
    }
    return false;
  }
};

TEST_F(StartupTest, TheStartSceneSetsUpTheAppAndLoadsMenuOnceAnalyticsIsReady) {
  SceneManager::LoadSceneAsync("Start");
  Frames(2);
  FirebaseInit* init = FindObjectOfType<FirebaseInit>();
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(Application::TargetFrameRate(), 120);
  EXPECT_EQ(Application::SleepTimeout(), Application::kNeverSleep);
  EXPECT_FALSE(Application::MultiTouchEnabled());
  ASSERT_TRUE(UntilMenu());
  EXPECT_TRUE(Analytics::Service().CollectionEnabled());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Available"));
  // The facade hangs under the bootstrap object, which survived the scene change.
  ASSERT_TRUE(AdsManager::Initialized());
  GameObject* holder = AdsManager::Instance()->gameObject()->Parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Name(), "Bootstrap");
  EXPECT_EQ(holder->GetScene(), &SceneManager::PersistentScene());
  EXPECT_EQ(FindObjectOfType<FirebaseInit>(), nullptr);  // left behind with the start scene
}

TEST_F(StartupTest, AFailedCheckWritesItsErrorAndStillReachesMenu) {
  Analytics::Service().ForceStatusForTests(Analytics::DependencyStatus::UnavailableMissing);
  SceneManager::LoadSceneAsync("Start");
  ASSERT_TRUE(UntilMenu());
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(Analytics::Service().CollectionEnabled());
}

TEST_F(StartupTest, TheCheckMayEndAfterTheStartSceneIsGone) {
  SceneManager::Register(SceneDef{"Elsewhere", [](Scene&) {}, {}});
  std::vector<std::string> loaded;
  SceneManager::SceneLoaded().Add([&](Scene& scene) { loaded.push_back(scene.Name()); });
  SceneManager::LoadSceneAsync("Start");
  Frames(1);
  SceneManager::LoadSceneAsync("Elsewhere");
  Frames(3);
  EndWorld();  // joins the check; its handler touches only the shared state
  // The check answered, and nothing was left to act on its answer: no "MENU", no analytics.
  EXPECT_TRUE(log.Has(LogLevel::Info, "Available"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Start", "Elsewhere"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
