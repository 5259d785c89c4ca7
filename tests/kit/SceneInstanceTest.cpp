// SceneInstance<T>: the one controller of the loaded scene is found on first use, held, and
// found afresh once it is gone, in this scene or the next.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/SceneInstance.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class Board : public Behaviour {};
using Boards = Zenk::Common::SceneInstance<Board>;

class SceneInstanceTest : public TestSupport::WorldTest {
 protected:
  /// Registers a scene of `boards` objects with a Board each, the first `inactive` inactive.
  static void RegisterScene(const std::string& name, int boards, int inactive = 0) {
    SceneManager::Register({.name = name,
                            .build =
                                [=](Scene&) {
                                  for (int k = 0; k < boards; ++k) {
                                    auto* go = GameObject::Create(name + std::to_string(k));
                                    go->AddComponent<Board>();
                                    if (k < inactive) go->SetActive(false);
                                  }
                                },
                            .preload = {}});
  }
  void Open(const std::string& name) {
    SceneManager::LoadSceneAsync(name);
    Frames(1);
  }
  static Board* BoardOf(const std::string& object) {
    for (GameObject* root : SceneManager::ActiveScene().Roots()) {
      if (root->Name() == object) return root->GetComponent<Board>();
    }
    return nullptr;
  }
};

TEST_F(SceneInstanceTest, TheSceneOneIsFoundHeldAndFoundAfreshOnceItIsGone) {
  RegisterScene("First", 2);
  RegisterScene("Second", 1);
  RegisterScene("Hidden", 1, 1);
  Open("First");
  EXPECT_EQ(Boards::Held(), nullptr);  // nothing is searched before the first use
  Board* first = Boards::Get();
  ASSERT_EQ(first, BoardOf("First0"));
  EXPECT_EQ(Boards::Held(), first);

  // Held while it lives, even where a search would no longer find it.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Boards::Get(), first);
  Boards::Hold(BoardOf("First1"));
  EXPECT_EQ(Boards::Get(), BoardOf("First1"));
  Boards::Hold(nullptr);  // forgotten: the next Get searches, and inactive ones are not found
  EXPECT_EQ(Boards::Held(), nullptr);
  EXPECT_EQ(Boards::Get(), BoardOf("First1"));

  // Destroyed: still there to the end of the frame, then absent and the next one is searched.
  first->gameObject()->SetActive(true);
  Destroy(BoardOf("First1")->gameObject());
  EXPECT_EQ(Boards::Get(), BoardOf("First1"));
  Frames(1);
  EXPECT_EQ(Boards::Held(), nullptr);
  EXPECT_EQ(Boards::Get(), first);

  // The next scene's own, and none where the scene has no active one (nothing is made).
  Open("Second");
  EXPECT_EQ(Boards::Held(), nullptr);
  EXPECT_EQ(Boards::Get(), BoardOf("Second0"));
  Open("Hidden");
  EXPECT_EQ(Boards::Get(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Board>(true).size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
