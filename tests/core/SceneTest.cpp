// Scene loading: registration, background progress, activation, persistence and reloading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using TestSupport::Journal;
using TestSupport::MakeRecorder;
using TestSupport::Only;
using TestSupport::Recorder;

namespace {

// Preloading that finishes a quarter of its work per frame.
class QuarterPerFrame : public PreloadJob {
 public:
  // Gives 0.25, 0.5, 0.75 and 1 on successive calls, then stays at 1, so a load that uses it needs
  // four frames.
  float Poll() override { return done_ = std::min(1.0f, done_ + 0.25f); }

 private:
  float done_ = 0;
};

// Registers three scenes for the tests: Home and Play have nothing to preload and open in one
// frame, while Slow goes through the preloader and takes four. Each builder makes a single
// recorder root named after its scene, so the journal shows when a scene's objects wake, update
// and are destroyed. Loads advance only while frames are run.
class SceneTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* name : {"Home", "Play"}) {
      // The builder keeps its own std::string copy of the name, since it runs long after this loop
      // and joins the name with a suffix.
      SceneManager::Register(SceneDef{.name = name,
                                      .build =
                                          [this, name = std::string(name)](Scene&) {
                                            ++builds[name];
                                            MakeRecorder(journal, name + "Root");
                                          },
                                      .preload = {}});
    }
    SceneManager::Register(SceneDef{.name = "Slow",
                                    .build = [this](Scene&) { MakeRecorder(journal, "SlowRoot"); },
                                    .preload = {"big picture"}});
    // Every call makes a new job, so a second load of Slow counts from zero again.
    SceneManager::SetPreloader(
        [](const std::vector<std::string>&) { return std::make_unique<QuarterPerFrame>(); });
  }

  Journal journal;
  // How many times the Home and Play builders ran, by scene name; this tells a real rebuild from a
  // scene that was merely kept.
  std::map<std::string, int> builds;
};

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndTheActiveSceneStays) {
  // Home is opened first so that there is an active scene to lose. Its handle is compared as well
  // as its name, because a reload would keep the name but change the handle.
  SceneManager::LoadSceneAsync("Home");
  Frames(1);
  const uint64_t handle = SceneManager::ActiveScene().Handle();
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  Frames(2);
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not registered"));
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Home");
  EXPECT_EQ(SceneManager::ActiveScene().Handle(), handle);
}

TEST_F(SceneTest, ProgressIsReportedEveryFrameAndTheSceneActivatesWhenReady) {
  auto op = SceneManager::LoadSceneAsync("Slow");
  ASSERT_NE(op, nullptr);
  int completed = 0, loaded = 0;
  op->Completed().Add([&] { ++completed; });
  SceneManager::SceneLoaded().Add([&](Scene& s) {
    ++loaded;
    EXPECT_EQ(s.Name(), "Slow");
  });
  std::vector<float> progress;
  std::vector<std::string> names;
  while (!op->IsDone()) {
    Frames(1);
    progress.push_back(op->Progress());
    names.push_back(SceneManager::ActiveScene().Name());
  }
  // Preloading fills the first 0.9 of the reported progress: 0.25 * 0.9 = 0.225, then 0.45 and
  // 0.675. In the fourth frame the job reaches 1 and the scene activates within that frame, so 0.9
  // itself is not seen and the value goes straight to 1.
  EXPECT_THAT(progress, ElementsAre(FloatEq(0.225f), FloatEq(0.45f), FloatEq(0.675f), 1.0f));
  // Until activation the active scene is the nameless one the world starts with.
  EXPECT_THAT(names, ElementsAre("", "", "", "Slow"));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(SceneManager::IsLoading());
}

TEST_F(SceneTest, ASceneWithNothingToPreloadActivatesInTheFrameItWasAskedFor) {
  auto op = SceneManager::LoadSceneAsync("Home");
  // The request alone does no loading: the operation stays at zero until a frame runs, even with
  // nothing to preload.
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(op->Progress(), 0.0f);
  Frames(1);
  EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, TheNewSceneWakesAtActivationAndStartsNextFrame) {
  SceneManager::LoadSceneAsync("Home");
  Frames(1);
  // Activation comes after the frame's updates, so the new root only wakes in frame 1. Its Start,
  // Update and LateUpdate follow in frame 2.
  EXPECT_THAT(journal, ElementsAre("HomeRoot.Awake", "HomeRoot.OnEnable"));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("HomeRoot.Awake", "HomeRoot.OnEnable", "HomeRoot.Start",
                                   "HomeRoot.Update", "HomeRoot.LateUpdate"));
}

TEST_F(SceneTest, ALoadReplacesTheSceneButPersistentObjectsStay) {
  SceneManager::LoadSceneAsync("Home");
  Frames(1);
  Recorder* keeper = MakeRecorder(journal, "keeper");
  MakeRecorder(journal, "keeperChild", keeper->gameObject());
  // Moving a root takes its children along, so keeperChild needs no call of its own.
  DontDestroyOnLoad(keeper->gameObject());
  // With keeper moved out, HomeRoot is the first root of the scene. The Ref turns false once the
  // object is destroyed, which a raw pointer could not show.
  Ref<GameObject> homeRoot = SceneManager::ActiveScene().Root(0);
  // Lets the Start hooks run now, so that they stay out of the journal checked below.
  Frames(1);
  journal.clear();
  SceneManager::LoadSceneAsync("Play");
  Frames(1);
  EXPECT_FALSE(homeRoot);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Play");
  // The old scene still gets its full frame before the swap, then is torn down before the new one
  // wakes. Persistent objects update ahead of the scene's, although HomeRoot was created before
  // keeper.
  EXPECT_THAT(journal, ElementsAre("keeper.Update", "keeperChild.Update", "HomeRoot.Update",
                                   "keeper.LateUpdate", "keeperChild.LateUpdate",
                                   "HomeRoot.LateUpdate", "HomeRoot.OnDisable",
                                   "HomeRoot.OnDestroy", "PlayRoot.Awake", "PlayRoot.OnEnable"));
  EXPECT_EQ(keeper->gameObject()->GetScene(), &SceneManager::PersistentScene());
  EXPECT_TRUE(keeper->IsActiveAndEnabled());
}

// A root that makes itself persistent while the new scene wakes (a one-per-run service) leaves
// the scene's list of roots under the wake: the roots after it wake all the same.
TEST_F(SceneTest, ARootThatMovesItselfToThePersistentSceneWhileWakingSkipsNoOtherRoot) {
  struct Keeper : Behaviour {
    void Awake() override { DontDestroyOnLoad(gameObject()); }
  };
  SceneManager::Register(SceneDef{.name = "Services",
                                  .build =
                                      [this](Scene&) {
                                        MakeRecorder(journal, "First");
                                        // Placed between recorders on purpose. A walk by plain
                                        // index would lose Second: when Keeper leaves slot 1,
                                        // Second moves into it and the next index is already
                                        // Third. Keeper writes nothing to the journal itself.
                                        GameObject::Create("Keeper")->AddComponent<Keeper>();
                                        MakeRecorder(journal, "Second");
                                        MakeRecorder(journal, "Third");
                                      },
                                  .preload = {}});
  SceneManager::LoadSceneAsync("Services");
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("First.Awake", "First.OnEnable", "Second.Awake",
                                   "Second.OnEnable", "Third.Awake", "Third.OnEnable"));
  // First, Second and Third; Keeper now belongs to the persistent scene.
  EXPECT_EQ(SceneManager::ActiveScene().Roots().size(), 3u);
}

TEST_F(SceneTest, UnloadingRunsEveryRootsHooksInOrderAndARootSavedByAHookSurvives) {
  // Rescues another root from the unload by making it persistent in its own OnDisable, which
  // changes the list of roots while that list is being torn down. With no object set, or one
  // already destroyed, it does nothing.
  struct Saver : Behaviour {
    Ref<GameObject> save;
    void OnDisable() override {
      if (save) DontDestroyOnLoad(save.Get());
    }
  };
  SceneManager::LoadSceneAsync("Home");
  Frames(1);
  std::vector<Ref<GameObject>> roots;
  for (int i = 0; i < 5; ++i) {
    roots.emplace_back(MakeRecorder(journal, "r" + std::to_string(i))->gameObject());
  }
  // r1 is torn down before r3, so the rescue happens while r3 is still untouched.
  roots[1]->AddComponent<Saver>()->save = roots[3];
  Frames(1);
  journal.clear();
  SceneManager::LoadSceneAsync("Play");
  Frames(1);
  // r3 is missing and r4 is not: taking one root out neither stops the unload nor makes it pass
  // over the next root.
  EXPECT_THAT(Only(journal, "OnDestroy"),
              ElementsAre("HomeRoot.OnDestroy", "r0.OnDestroy", "r1.OnDestroy", "r2.OnDestroy",
                          "r4.OnDestroy"));
  // A fatal check, because the next line goes through this reference.
  ASSERT_TRUE(roots[3]);
  EXPECT_EQ(roots[3]->GetScene(), &SceneManager::PersistentScene());
  for (int i : {0, 1, 2, 4}) EXPECT_FALSE(roots[i]) << i;
}

TEST_F(SceneTest, LoadingTheActiveSceneAgainGivesAFreshCopy) {
  SceneManager::LoadSceneAsync("Home");
  Frames(1);
  const uint64_t first = SceneManager::ActiveScene().Handle();
  Ref<GameObject> oldRoot = SceneManager::ActiveScene().Root(0);
  SceneManager::LoadSceneAsync("Home");
  Frames(1);
  EXPECT_EQ(builds["Home"], 2);
  EXPECT_NE(SceneManager::ActiveScene().Handle(), first);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Home");
  EXPECT_FALSE(oldRoot);
  // One root means the old copy was removed and not left beside the new one.
  EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
}

TEST_F(SceneTest, LoadsRequestedTogetherRunOneAfterAnother) {
  auto slow = SceneManager::LoadSceneAsync("Slow");
  auto play = SceneManager::LoadSceneAsync("Play");
  // Slow uses up all four frames. Play has nothing to preload, yet it waits its turn and opens in
  // the fifth frame instead of overtaking or sharing the fourth.
  Frames(4);
  EXPECT_TRUE(slow->IsDone());
  EXPECT_FALSE(play->IsDone());
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Slow");
  Frames(1);
  EXPECT_TRUE(play->IsDone());
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Play");
}

// The pattern a loading screen uses: a routine on a persistent host polls the load.
Routine WatchLoad(std::shared_ptr<AsyncOperation> op, Journal* out) {
  while (!op->IsDone()) {
    out->push_back(std::to_string(std::lround(op->Progress() * 1000)));
    co_yield Wait::NextFrame();
  }
  out->push_back("done in " + SceneManager::ActiveScene().Name());
}

TEST_F(SceneTest, ARoutineOnAPersistentHostOutlivesTheLoadItWatches) {
  Recorder* loader = MakeRecorder(journal, "loader");
  // Opening Slow destroys the objects of the scene before it and stops their routines, so a loader
  // left there would not get to write its last entry.
  DontDestroyOnLoad(loader->gameObject());
  Journal out;
  loader->StartCoroutine(WatchLoad(SceneManager::LoadSceneAsync("Slow"), &out));
  Frames(6);
  // The routine runs before the frame's load step, so it sees the progress of the frame before.
  EXPECT_THAT(out, ElementsAre("0", "0", "225", "450", "675", "done in Slow"));
}

TEST_F(SceneTest, AnExceptionInASceneBuilderIsLoggedAndTheSceneStillOpens) {
  SceneManager::Register(SceneDef{.name = "Broken",
                                  .build =
                                      [](Scene&) {
                                        // What the builder made before failing is kept, which is
                                        // why the scene ends up with one root.
                                        GameObject::Create("made before the throw");
                                        throw std::runtime_error("no such picture");
                                      },
                                  .preload = {}});
  SceneManager::LoadSceneAsync("Broken");
  Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Exception while building scene 'Broken': no such picture"));
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Broken");
  EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
}

TEST_F(SceneTest, DontDestroyOnLoadOfAChildIsRefusedWithAWarning) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  DontDestroyOnLoad(child);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "DontDestroyOnLoad only works for root objects"));
  // The refusal leaves the child in the scene it was in; its parent is not moved in its place.
  EXPECT_EQ(child->GetScene(), &SceneManager::ActiveScene());
}

TEST_F(SceneTest, AScenesPreloadListGrowsByWhatItsStateGivesAtEachLoad) {
  std::vector<std::vector<std::string>> asked;
  // Replaces the fixture's preloader with one that also records the names it is asked for, one
  // list per load.
  SceneManager::SetPreloader([&](const std::vector<std::string>& names) {
    asked.push_back(names);
    return std::make_unique<QuarterPerFrame>();
  });
  std::string level = "first level";
  // The function is called anew for each load, and it holds level by reference, so changing the
  // string between loads changes the next list. Its names are added after the scene's own big
  // picture.
  SceneManager::SetPreloadOf("Slow", [&] {
    if (level.empty()) throw std::runtime_error("no level");
    return std::vector<std::string>{level + " backdrop"};
  });
  SceneManager::LoadSceneAsync("Slow");
  // Slow needs four frames, so six make sure each load is over before level changes.
  Frames(6);
  level = "second level";
  SceneManager::LoadSceneAsync("Slow");
  Frames(6);
  level.clear();  // a list that fails leaves the scene's own
  SceneManager::LoadSceneAsync("Slow");
  Frames(6);
  EXPECT_THAT(asked, ElementsAre(ElementsAre("big picture", "first level backdrop"),
                                 ElementsAre("big picture", "second level backdrop"),
                                 ElementsAre("big picture")));
  // The failure costs only the extra names: the error is logged and the load goes ahead with the
  // registered list.
  EXPECT_TRUE(log.Has(LogLevel::Error, "The preload list of scene 'Slow' failed: no level"));
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Slow");
}

}  // namespace
