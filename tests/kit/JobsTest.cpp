// The jobs table against the real content: finding a job by name or level id, the selection
// screen's tiles in the table's order, and each built game spawned by "Gameplay" on its level
// with the backdrops the table names for it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "game/shell/BtnSelectSkin.h"
#include "game/shell/GamePlayManager.h"
#include "game/shell/SelectSkinManager.h"
#include "support/MiniGameTestKit.h"

using namespace Engine;
using Content::FindJob;
using Content::Job;
using Content::Jobs;

namespace {

class JobsTest : public TestSupport::MiniGameTest {};

TEST_F(JobsTest, AJobIsFoundByItsExactNameOrLevelIdAndByNothingElse) {
  // Every job by both its keys: no name or level id is taken twice, nor one's name another's id.
  for (const Job& job : Jobs()) {
    SCOPED_TRACE(job.name);
    // Addresses are compared, not contents: were a key taken twice, one of the two jobs would get
    // the other's entry back and fail here.
    EXPECT_EQ(FindJob(job.name), &job);
    EXPECT_EQ(FindJob(job.levelId), &job);
  }
  const struct {
    std::string_view key;
    std::string_view job;  // "": none
  } cases[] = {
      {"teacher", "teacher"},
      {"TEACHER", "teacher"},
      {"shop counter", "shop counter"},
      {"ORDER2", "shop counter"},
      {"Teacher", ""},
      {"TEACHER ", ""},
      {" teacher", ""},
      {"teach", ""},
      {"Pilot", ""},
      {"Teacher game", ""},
      {"", ""},
  };
  // A key matches only whole and in its exact case: "teacher" and "TEACHER" are found as name and
  // level id, while "Teacher", "TEACHER " with its trailing space and the prefix "teach" are not.
  // A null result is read as "", so those rows pass only when nothing is found.
  for (const auto& c : cases) {
    const Job* found = FindJob(c.key);
    EXPECT_EQ(found ? found->name : "", c.job) << '"' << c.key << '"';
  }
}

TEST_F(JobsTest, EachJobWithAPictureHasItsTileOnTheSelectionScreenInTheTablesOrder) {
  // Pointers into the table, kept in its order, so index k here is also the tile's index on the
  // screen.
  std::vector<const Job*> tiled;
  for (const Job& job : Jobs()) {
    if (!job.picture.empty()) tiled.push_back(&job);
  }
  Open("SelectSkin");
  auto* selection = Game::Scripts::SelectSkinManager::Instance();
  ASSERT_NE(selection, nullptr);
  ASSERT_GE(RunUntil([&] { return !selection->ClickLocked(); }, 5), 0);
  // The sizes must agree before the loop indexes skinControllers by k. The next count catches
  // tiles in the scene that the manager's list lacks.
  ASSERT_EQ(selection->skinControllers.size(), tiled.size());
  EXPECT_EQ(FindObjectsOfType<Game::Scripts::BtnSelectSkin>().size(), tiled.size());
  for (size_t k = 0; k < tiled.size(); ++k) {
    const Job& job = *tiled[k];
    SCOPED_TRACE(job.name);
    Game::Scripts::BtnSelectSkin* tile = selection->skinControllers[k].Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->gameObject()->Name(), "Job_" + std::string(job.levelId));
    EXPECT_EQ(tile->Level(), job.levelId);
    EXPECT_EQ(tile->GetSkinAnim(), job.outfit);
    // Slots are named from 1 and filled without gaps: k = 0 expects JobSlot1, and a job without a
    // picture uses up no slot.
    EXPECT_EQ(tile->DefaultPos(), Find("JobSlot" + std::to_string(k + 1))->transform());
    const SpriteRef& picture = tile->GetComponent<Image>()->sprite();
    EXPECT_EQ(picture, Sprites::Get(job.picture));
    // The equality above would also hold if both sides were the same empty sprite.
    EXPECT_FALSE(picture->Empty());
    EXPECT_TRUE(Tappable(tile->gameObject()->Name()));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(JobsTest, EachBuiltGameIsSpawnedUnderTheGameplayManagerOnItsLevel) {
  int built = 0;
  for (const Job& job : Jobs()) {
    if (!job.registerContent) continue;
    SCOPED_TRACE(job.name);
    ++built;
    ASSERT_NE(Resources::LoadTemplate(job.templateName), nullptr);
    // Looks the manager up again at each call, so no pointer is carried from one job's scene to
    // the next.
    auto spawned = [] {
      auto* gameplay = Game::Scripts::GamePlayManager::Instance();
      return gameplay && gameplay->gameObject()->ChildCount() > 0 ? gameplay->gameObject()->Child(0)
                                                                  : nullptr;
    };
    ASSERT_TRUE(OpenJob(job.levelId, [&] { return spawned() != nullptr; }));
    Frames(1);
    // spawned() sees only the first child, so a second spawned game would show up only in this
    // count.
    EXPECT_EQ(Game::Scripts::GamePlayManager::Instance()->gameObject()->ChildCount(), 1u);
    EXPECT_EQ(spawned()->Name(), job.templateName);
    // The backdrops decoded before the game is built are pictures the game shows.
    std::set<std::string> shown;
    for (const auto* image : spawned()->GetComponentsInChildren<Engine::Image>(true)) {
      if (image->sprite()) shown.insert(image->sprite()->Name());
    }
    for (std::string_view backdrop : job.backdrops) {
      if (!backdrop.empty()) {
        EXPECT_TRUE(shown.contains(std::string(backdrop))) << backdrop;
      }
    }
    // The loop skips empty entries, so without this a job naming no backdrop would pass unchecked.
    EXPECT_FALSE(job.backdrops[0].empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  }
  // Without a built job the loop above would check nothing and still pass.
  EXPECT_GE(built, 1);
}

}  // namespace
