// The shop counter on its real template: the scenes' layout and targets, the shelf's deal and
// the wanted things, the reminder after the third wrong tap only, the money bar (the right note
// never first, its price on the bar and in the seller's bubble, taps after the right one
// ignored), an item pool that is too small or repeats itself, no notes at all, waiting for an
// advert on the screen, and leaving by the back button at every stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/order2/OrderGame2Content.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Sprites.h"
#include "engine/ui/ScreenRect.h"
#include "game/services/AdsManager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "order2/OrderGame2TestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

class OrderGame2Test : public TestSupport::OrderGame2WorldTest {
 protected:
  void SetUp() override {
    OrderGame2WorldTest::SetUp();
    Prefs::SetInt("NO_ADS", 1);  // no banner over the counter, no interstitial at the end
  }
  static Rect OnScreen(GameObject* go) { return ScreenRectOf(*go).value_or(Rect{}); }
  /// Checks that each named object is a target of at least 180 x 180 reference px, above the
  /// banner, clear of the others and of the back button, and reached by a tap at its middle.
  void ExpectTargets(const std::vector<std::string>& names) {
    std::vector<Rect> rects = {OnScreen(Find("BtnBack"))};
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(Tappable(name));
      const Rect r = OnScreen(Find(name));
      EXPECT_GE(r.width, 180);
      EXPECT_GE(r.height, 180);
      EXPECT_GT(r.y, 1080 - 960);
      rects.push_back(r);
    }
    auto gap = [](const Rect& a, const Rect& b) {
      return std::max({b.x - a.XMax(), a.x - b.XMax(), b.y - a.YMax(), a.y - b.YMax()});
    };
    for (size_t a = 0; a < rects.size(); ++a) {
      for (size_t b = a + 1; b < rects.size(); ++b) {
        EXPECT_GE(gap(rects[a], rects[b]), 29.5f) << a << " " << b;
      }
    }
  }
};

// [SECTION] Layout and the deal

TEST_F(OrderGame2Test, TheShelfHoldsTwelveDifferentThingsAndEveryTargetIsBigAndClear) {
  OpenGame();
  // Four customers of different kinds, none of them the player's character; a seller.
  std::set<Game::Scripts::Anim::CharacterType> kinds;
  for (const auto& c : Counter()->listCharacter) kinds.insert(c->Type());
  if (Counter()->Customer()) kinds.insert(Counter()->Customer()->Type());
  EXPECT_EQ(kinds.size(), 4u);
  EXPECT_EQ(kinds.count(Game::Scripts::Anim::CharacterType::Ruddle), 0u);
  ASSERT_NE(Counter()->seller.Get(), nullptr);
  EXPECT_NE(Find("Till"), nullptr);

  ASSERT_GE(WaitForShelf(), 0);
  std::set<const Sprite*> shown;
  std::vector<std::string> items;
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(Item(k)->gameObject()->ActiveSelf());
    shown.insert(Item(k)->sprite().get());
    items.push_back(ItemName(k));
  }
  EXPECT_EQ(shown.size(), 12u);
  EXPECT_EQ(shown.count(nullptr), 0u);
  ExpectTargets(items);

  ASSERT_TRUE(TapObject(ItemName(WantedItem())));
  ASSERT_GE(WaitForNotes(), 0);
  ExpectTargets({NoteName(0), NoteName(1), NoteName(2)});
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(OrderGame2Test, EveryVisitAsksForAThingStillOnTheShelfAndTheFoundOneLeavesIt) {
  OpenGame();
  std::set<const Sprite*> asked;
  std::set<int> rightSlots;
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_GE(WaitForShelf(), 0);
    const SpriteRef wanted = game->Question();
    EXPECT_TRUE(asked.insert(wanted.get()).second);
    EXPECT_NE(std::find(game->ActiveSprites().begin(), game->ActiveSprites().end(), wanted),
              game->ActiveSprites().end());
    EXPECT_EQ(Find("ReminderPicture")->GetComponent<Image>()->sprite(), wanted);
    const int at = WantedItem();
    ASSERT_TRUE(TapObject(ItemName(at)));
    EXPECT_EQ(std::count(game->ActiveSprites().begin(), game->ActiveSprites().end(), wanted), 0);
    ASSERT_GE(WaitForNotes(), 0);
    EXPECT_EQ(Item(at)->transform()->LocalScale().x, 0.0f);  // gone from the shelf
    // Three different notes, the right one never first, and it is the price shown.
    std::set<const Sprite*> notes;
    for (int k = 0; k < 3; ++k) notes.insert(Bar()->Slot(k)->sprite().get());
    EXPECT_EQ(notes.size(), 3u);
    EXPECT_GE(RightNote(), 1);
    rightSlots.insert(RightNote());
    EXPECT_EQ(Bar()->Slot(RightNote())->sprite(), game->CorrectPrice());
    EXPECT_GT(Find("PriceOutline")->transform()->LocalScale().x, 0.9f);
    ASSERT_TRUE(TapObject(NoteName(RightNote())));
    // Taps on notes while the bar is still open do nothing.
    Seconds(1);
    const int fails = audio->PlayCount("fail");
    ASSERT_TRUE(TapObject(NoteName(WrongNote())));
    EXPECT_EQ(audio->PlayCount("fail"), fails);
    Seconds(2.6);  // the bar closes: the ring has stopped
    EXPECT_EQ(Find("PriceOutline")->transform()->LocalScale().x, 0.0f);
  }
  EXPECT_EQ(game->ActiveSprites().size(), 8u);
  ASSERT_GE(RunUntil([] { return FinishGame::Instance()->Won(); }, 12), 0);
  EXPECT_EQ(game->Score(), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(OrderGame2Test, OnlyTheThirdWrongTapOfTheGameOpensTheReminder) {
  OpenGame();
  CharacterControl* assistant = Shelf()->characterControl.Get();
  ASSERT_GE(WaitForShelf(), 0);
  for (int w = 0; w < 2; ++w) {
    ASSERT_TRUE(TapObject(ItemName(WrongItem(w))));
    Seconds(0.6);
    EXPECT_FALSE(assistant->thoughtBubble->ActiveSelf());
  }
  ASSERT_TRUE(TapObject(ItemName(WantedItem())));
  // The count goes on over visits: the next visit's first wrong tap is the third.
  ASSERT_GE(WaitForNotes(), 0);
  ASSERT_TRUE(TapObject(NoteName(RightNote())));
  ASSERT_GE(WaitForShelf(), 0);
  EXPECT_FALSE(assistant->thoughtBubble->ActiveSelf());
  ASSERT_TRUE(TapObject(ItemName(WrongItem())));
  Seconds(0.6);
  EXPECT_TRUE(assistant->thoughtBubble->ActiveSelf());
  EXPECT_GT(BubbleScale(assistant), 1.4f);
  EXPECT_EQ(game->CountFail(), 3);
  ASSERT_TRUE(TapObject(ItemName(WrongItem(1))));
  EXPECT_EQ(game->CountFail(), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// [SECTION] Bad data plays on

struct PoolCase {
  const char* name;
  std::vector<std::string> pool;
  size_t onShelf;  // different pictures dealt
};
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class OrderGame2PoolTest : public OrderGame2Test, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(OrderGame2PoolTest, APoorPoolIsLoggedDealtWithoutRepeatsAndNeverStuck) {
  const PoolCase& c = GetParam();
  // The template is built with this pool (the definition asset stays as it is).
  Resources::AddTemplate(Content::OrderGame2::kTemplateName, [pool = c.pool](GameObject& root) {
    Content::OrderGame2::BuildOrderGame2(root);
    auto* g = root.GetComponent<Game::Scripts::OrderGame2::OrderGame2Manager>();
    g->allSprites.clear();
    for (const std::string& name : pool) {
      g->allSprites.push_back(name.empty() ? nullptr : Sprites::Get(name));
    }
  });
  OpenGame();
  std::set<const Sprite*> shown;
  size_t active = 0;
  for (int k = 0; k < 12; ++k) {
    if (!Item(k)->gameObject()->ActiveSelf()) continue;
    ++active;
    shown.insert(Item(k)->sprite().get());
  }
  EXPECT_EQ(active, c.onShelf);
  EXPECT_EQ(shown.size(), c.onShelf);
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
  // The game plays to its reward all the same.
  const int visits = static_cast<int>(std::min<size_t>(4, c.onShelf));
  for (int v = 0; v < visits; ++v) Serve();
  ASSERT_GE(RunUntil([] { return FinishGame::Instance()->Won(); }, 15), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, OrderGame2PoolTest,
    ::testing::Values(PoolCase{"FiveWithRepeatsAndBlanks",
                               {"emoji_apple", "emoji_apple", "", "emoji_pear", "emoji_milk",
                                "emoji_milk", "emoji_cake", "emoji_ball", "no_such_picture"},
                               5},
                      PoolCase{"TwoOnly", {"emoji_apple", "emoji_pear"}, 2},
                      PoolCase{"Empty", {}, 0}),
    [](const ::testing::TestParamInfo<PoolCase>& param) { return param.param.name; });

TEST_F(OrderGame2Test, WithoutNotesTheCustomerTakesTheThingAndTheGameGoesOn) {
  Resources::AddTemplate(Content::OrderGame2::kTemplateName, [](GameObject& root) {
    Content::OrderGame2::BuildOrderGame2(root);
    root.GetComponentInChildren<Game::Scripts::OrderGame2::OptionMoneyController>(true)
        ->sprites.clear();
  });
  OpenGame();
  ASSERT_GE(WaitForShelf(), 0);
  ASSERT_TRUE(TapObject(ItemName(WantedItem())));
  ASSERT_GE(RunUntil([&] { return game->Score() == 1; }, 16), 0);
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

// [SECTION] The advert before the game

TEST_F(OrderGame2Test, TheGameBeginsOnlyOnceAnAdvertOnTheScreenHasClosed) {
  AdsManager* ads = AdsManager::Instance();
  ads->OnShowAdStart();  // the shopping list's interstitial is still up
  Game::Scripts::MasterManager::Instance()->SetCurrentLevel("ORDER2");
  Open("Gameplay");
  ASSERT_GE(RunUntil([] { return OrderGame2Manager::Instance() != nullptr; }, 5), 0);
  game = OrderGame2Manager::Instance();
  Seconds(6);
  EXPECT_FALSE(game->HasBegun());
  EXPECT_EQ(audio->PlayCount("voice_i_would_like_this"), 0);
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "OrderGame2_Start"), 0);
  ads->OnShowAdFinished();
  Frames(2);
  EXPECT_TRUE(game->HasBegun());
  ASSERT_GE(RunUntil([&] { return audio->PlayCount("voice_i_would_like_this") == 1; }, 3), 0);
}

// [SECTION] Leaving

// The back button at any stage: every step the game still had pending finds it gone.
enum class Stage { Ordering, FadeToShelf, ItemShrinking, BarComing, NoteFlying, CustomerLeaving };
struct LeaveCase {
  const char* name;
  Stage stage;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class OrderGame2LeaveTest : public OrderGame2Test,
                            public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(OrderGame2LeaveTest, LeavingByTheBackButtonLeavesNothingRunning) {
  OpenGame();
  switch (GetParam().stage) {
    case Stage::Ordering: Seconds(1.5); break;
    case Stage::FadeToShelf: Seconds(5.5); break;
    case Stage::ItemShrinking:
      ASSERT_GE(WaitForShelf(), 0);
      ASSERT_TRUE(TapObject(ItemName(WantedItem())));
      Seconds(0.7);
      break;
    case Stage::BarComing:
      ASSERT_GE(WaitForShelf(), 0);
      ASSERT_TRUE(TapObject(ItemName(WantedItem())));
      Seconds(3.0);
      break;
    case Stage::NoteFlying:
      Serve();
      Seconds(0.2);
      break;
    case Stage::CustomerLeaving:
      Serve();
      Seconds(6.5);
      break;
  }
  ASSERT_TRUE(TapObject("BtnBack"));
  ASSERT_GE(RunUntil([&] { return Active() == "SelectSkin"; }, 5), 0);
  auto sounds = [&] {
    return audio->PlayCount("voice_i_would_like_this") + audio->PlayCount("voice_thank_you") +
           audio->PlayCount("voice_pay_with_this") + audio->PlayCount("money");
  };
  const int before = sounds();
  ASSERT_GE(RunUntil([] { return !LoadSceneManager::IsLoading(); }, 5), 0);
  Seconds(10);
  EXPECT_EQ(Active(), "SelectSkin");
  EXPECT_EQ(OrderGame2Manager::Instance(), nullptr);
  EXPECT_EQ(sounds(), before);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, OrderGame2LeaveTest,
    ::testing::Values(LeaveCase{"WhileTheCustomerOrders", Stage::Ordering},
                      LeaveCase{"DuringTheFadeToTheShelf", Stage::FadeToShelf},
                      LeaveCase{"WhileTheThingShrinks", Stage::ItemShrinking},
                      LeaveCase{"WhileTheMoneyBarComes", Stage::BarComing},
                      LeaveCase{"WhileTheNoteFlies", Stage::NoteFlying},
                      LeaveCase{"WhileTheCustomerLeaves", Stage::CustomerLeaving}),
    [](const ::testing::TestParamInfo<LeaveCase>& param) { return param.param.name; });

}  // namespace
