// The police game on its real template: the street's places and faces and where they are, the
// friends hiding, taps that do nothing, a discovery's timeline, two quick taps, all five to the
// reward, the help for a child who waits, a scene that cannot hold the game, leaving in the
// middle of a discovery, the tuning from data, and the set-up aid for a place built by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/police/PoliceContent.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/ui/ScreenRect.h"
#include "game/characters/CharacterTypes.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/police/PoliceGameIconCharacter.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "police/PoliceTestKit.h"

using namespace Engine;
using Game::Scripts::Anim::CharacterType;
using Game::Scripts::FinishGame::FinishGame;
using Game::Scripts::Police::PoliceGameIconCharacter;
using Game::Scripts::Police::PoliceManager;
using Game::Scripts::Police::PoliceObjectHide;
using Zenk::Common::LoadSceneManager;
using Zenk::Tutorial::TutorialManager;

namespace {

/// How far a friend reaches from its feet at full size (body scale 1), in reference px: its back
/// (Fenwy's tail), its front (a hand) and up (Nuxie's ears), while it stands idle.
constexpr float kBackReach = 250, kFrontReach = 180, kUpReach = 662;

Rect RectOf(GameObject* go) {
  const std::optional<Rect> r = ScreenRectOf(*go);
  EXPECT_TRUE(r.has_value()) << go->Name();
  return r.value_or(Rect{});
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}
/// The clear space between two rects (negative when they overlap).
float Gap(const Rect& a, const Rect& b) {
  return std::max(std::max(b.x - a.XMax(), a.x - b.XMax()),
                  std::max(b.y - a.YMax(), a.y - b.YMax()));
}

class PoliceGameTest : public TestSupport::PoliceWorldTest {
 protected:
  void SetUp() override {
    PoliceWorldTest::SetUp();
    Prefs::SetInt("NO_ADS", 1);  // no banner over the park, no interstitial at the end
  }
  /// Taps place k and returns the time of the tap (its release frame).
  double TapPlace(int k) {
    EXPECT_TRUE(TapObject(Name("HidePlace_", k)));
    return Time::UnscaledNow();
  }
  /// Steps until no discovery plays out.
  void WaitSearching() {
    ASSERT_GE(RunUntil([&] { return !game->IsClicked(); }, 5), 0);
  }
  /// Finds the friend at place k and waits until the next place can be tapped.
  void Discover(int k) {
    TapPlace(k);
    EXPECT_TRUE(game->IsClicked());
    WaitSearching();
  }
};

TEST_F(PoliceGameTest, TheStreetHasEightBigPlacesToTapFiveFriendsOfFiveKindsAndTheirFaces) {
  OpenGame();
  std::vector<Rect> targets;
  for (int k = 0; k < kPlaces; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(Place(k), nullptr);
    EXPECT_EQ(Place(k)->ID(), k);
    ASSERT_NE(Cover(k), nullptr);
    EXPECT_EQ(Cover(k)->Parent(), Place(k)->gameObject());
    EXPECT_EQ(Place(k)->objectHide.Get(), Cover(k));
    EXPECT_FALSE(Cover(k)->GetComponent<Image>()->raycastTarget);  // the place takes the taps
    EXPECT_TRUE(Cover(k)->GetComponent<Image>()->sprite());
    // A target of at least 180 x 180 over its whole cover, above the banner (y = 960, 120 px
    // from the bottom here), that a tap at its centre reaches.
    const Rect r = RectOf(Place(k)->gameObject());
    const Rect cover = RectOf(Cover(k));
    EXPECT_GE(r.width, 180);
    EXPECT_GE(r.height, 180);
    EXPECT_NEAR(cover.x, r.x, 0.01f);
    EXPECT_NEAR(cover.y, r.y, 0.01f);
    EXPECT_NEAR(cover.width, r.width, 0.01f);
    EXPECT_NEAR(cover.height, r.height, 0.01f);
    EXPECT_GE(r.y, 1080 - 960);
    EXPECT_TRUE(Tappable(Name("HidePlace_", k)));
    // The help's hand taps high on the cover.
    ASSERT_TRUE(Place(k)->helpPoint);
    const Vec2 help = *CentreOf(*Place(k)->helpPoint);
    EXPECT_TRUE(r.Contains(help));
    EXPECT_GT(help.y, r.Center().y);
    targets.push_back(r);
  }
  const Rect back = RectOf(Find("BtnBack"));
  for (size_t a = 0; a < targets.size(); ++a) {
    EXPECT_GE(Gap(targets[a], back), 30) << a;
    for (size_t b = a + 1; b < targets.size(); ++b) EXPECT_GE(Gap(targets[a], targets[b]), 30);
  }

  // Five friends of five kinds; the player's own Ruddle is the police officer, not among them.
  std::set<CharacterType> kinds;
  for (int f = 0; f < kFriends; ++f) {
    SCOPED_TRACE(f);
    ASSERT_NE(Suspect(f), nullptr);
    EXPECT_EQ(game->characters[static_cast<size_t>(f)].Get(), Suspect(f));
    kinds.insert(Suspect(f)->Type());
    // Face f is friend f's, its tick f hidden until that friend is found.
    auto* face = Find(Name("SuspectFace_", f))->GetComponent<PoliceGameIconCharacter>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Type(), Suspect(f)->Type());
    EXPECT_EQ(face->tick->gameObject(), SuspectTick(f));
    EXPECT_EQ(TickScale(f), 0.0f);
    EXPECT_GE(RectOf(face->gameObject()).width, 150);
  }
  EXPECT_EQ(kinds.size(), 5u);
  EXPECT_EQ(kinds.count(CharacterType::Ruddle), 0u);
  // The friends are drawn before (under) every cover.
  GameObject* root = Find("Suspects")->Parent();
  ASSERT_EQ(root, Find("HidePlaces")->Parent());
  EXPECT_LT(Find("Suspects")->SiblingIndex(), Find("HidePlaces")->SiblingIndex());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Where a friend stands, its cover hides all of it; where the cover slides to, the whole friend
// shows and no other place (nor where that one's cover goes) is covered.
TEST_F(PoliceGameTest, EachCoverHidesItsFriendAndSlidesClearOfItAndOfTheOtherPlaces) {
  OpenGame();
  const float scale = game->definition.hiddenScale;
  std::vector<Rect> homes, ends;
  for (int k = 0; k < kPlaces; ++k) {
    const Rect home = RectOf(Place(k)->gameObject());
    const Vec3 slide = Place(k)->endPos->Position() - Place(k)->transform()->Position();
    const Vec2 by = ScreenOf(Vec3(slide.x, slide.y, 0)) - ScreenOf(Vec3(0));
    EXPECT_EQ(by.y, 0.0f) << k;  // along its row
    homes.push_back(home);
    ends.push_back({home.x + by.x, home.y, home.width, home.height});
  }
  for (int k = 0; k < kPlaces; ++k) {
    SCOPED_TRACE(k);
    const Vec2 feet = *CentreOf(*Place(k)->characterHidePos->gameObject());
    // Friends face right: the back reaches left.
    const Rect body{feet.x - kBackReach * scale, feet.y, (kBackReach + kFrontReach) * scale,
                    kUpReach * scale};
    EXPECT_GE(body.x, homes[k].x);
    EXPECT_LE(body.XMax(), homes[k].XMax());
    EXPECT_GE(body.y, homes[k].y);
    EXPECT_LE(body.YMax(), homes[k].YMax());
    EXPECT_GE(Gap(ends[k], body), 5);
    EXPECT_GE(ends[k].x, 0);
    EXPECT_LE(ends[k].XMax(), 1920);
    for (int other = 0; other < kPlaces; ++other) {
      if (other == k) continue;
      EXPECT_FALSE(Overlap(ends[k], homes[other])) << other;
      EXPECT_FALSE(Overlap(ends[k], ends[other])) << other;
    }
  }
}

TEST_F(PoliceGameTest, TheFriendsHideAtOnceEachAtAPlaceOfItsOwnSmallAndOutOfSight) {
  ASSERT_TRUE(OpenJob("police", [] { return PoliceManager::Instance() != nullptr; }));
  game = PoliceManager::Instance();
  for (int f = 0; f < kFriends; ++f) EXPECT_FALSE(Suspect(f)->Character()->ActiveSelf());
  ASSERT_GE(StepUntil([] { return Hidden(); }, 3), 0);  // on the next tween step
  const double hidden = Time::UnscaledNow();
  std::set<int> ids;
  for (int f = 0; f < kFriends; ++f) {
    SCOPED_TRACE(f);
    CharacterControl* friendOf = Suspect(f);
    PoliceObjectHide* place = game->HidingPlaces()[static_cast<size_t>(f)].Get();
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(friendOf->Character()->ActiveSelf());
    EXPECT_EQ(friendOf->ID(), place->ID());
    EXPECT_TRUE(place->HaveCharacter());
    const Vec3 at = friendOf->Character()->transform()->Position();
    const Vec3 spot = place->CharacterHidePos()->Position();
    EXPECT_NEAR(at.x, spot.x, 1e-4f);
    EXPECT_NEAR(at.y, spot.y, 1e-4f);
    EXPECT_FLOAT_EQ(friendOf->animControl->transform()->LocalScale().x, 0.4f);
    EXPECT_EQ(FriendAt(place->ID()), friendOf);
    ids.insert(place->ID());
  }
  EXPECT_EQ(ids.size(), 5u);
  // The three places nobody hides behind are the free ones left.
  EXPECT_EQ(Occupied().size(), 5u);
  ASSERT_EQ(game->objectHides.size(), 3u);
  for (const auto& free : game->objectHides) EXPECT_FALSE(free->HaveCharacter());
  EXPECT_EQ(LogCount(LogLevel::Info, "pois_"), 5u);

  // The spoken line 1.5 s after the game started, once.
  EXPECT_EQ(audio->PlayCount("voice_where_are_my_friends"), 0);
  Seconds(1.5 - (Time::UnscaledNow() - hidden) - 2.0 / 60);
  EXPECT_EQ(audio->PlayCount("voice_where_are_my_friends"), 0);
  Seconds(3.0 / 60);
  EXPECT_EQ(audio->PlayCount("voice_where_are_my_friends"), 1);
  Seconds(3);
  EXPECT_EQ(audio->PlayCount("voice_where_are_my_friends"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Taps that find nobody do nothing at all: no cover moves, nothing plays, nothing waits.
TEST_F(PoliceGameTest, TapsOnEmptyOrSearchedPlacesAndDuringADiscoveryDoNothing) {
  OpenGame();
  const std::vector<int> empty = Empty();
  ASSERT_EQ(empty.size(), 3u);
  for (int k : empty) {
    SCOPED_TRACE(k);
    TapPlace(k);
    EXPECT_FALSE(game->IsClicked());
    Seconds(0.6);
    EXPECT_TRUE(CoverHome(k));
  }
  EXPECT_EQ(Found(), 0);
  EXPECT_EQ(audio->PlayCount("button"), 0);

  // During a discovery: every other place, full or empty, and the place itself.
  const std::vector<int> full = Occupied();
  TapPlace(full[0]);
  for (int k = 0; k < kPlaces; ++k) TapPlace(k);
  Seconds(0.6);
  for (int k = 0; k < kPlaces; ++k) {
    if (k != full[0]) {
      EXPECT_TRUE(CoverHome(k)) << k;
    }
  }
  EXPECT_EQ(game->CountCharacter(), 1);
  EXPECT_EQ(Occupied().size(), 4u);
  WaitSearching();

  // A place already searched: its cover stays where it slid to.
  TapPlace(full[0]);
  EXPECT_FALSE(game->IsClicked());
  Seconds(0.6);
  EXPECT_TRUE(CoverAtEnd(full[0]));
  EXPECT_EQ(game->CountCharacter(), 1);
  EXPECT_EQ(Found(), 2);  // the one discovery's two plays
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PoliceGameTest, ADiscoverySlidesTheCoverThenCatchesTheFriendTicksItsFaceAndGoesOn) {
  OpenGame();
  const int k = Occupied()[2];
  CharacterControl* hiding = FriendAt(k);
  ASSERT_NE(hiding, nullptr);
  const int f = FriendIndex(hiding);
  const Vec3 home = CoverAt(k);
  const Vec3 end = Place(k)->endPos->Position();
  const double tapped = TapPlace(k);
  auto at = [&](double t) { Seconds(tapped + t - Time::UnscaledNow()); };
  EXPECT_TRUE(game->IsClicked());
  EXPECT_FALSE(Place(k)->HaveCharacter());
  // The cover slides over 0.5 s.
  at(0.25);
  EXPECT_GT(std::abs(CoverAt(k).x - home.x), 0.1f);
  EXPECT_GT(std::abs(CoverAt(k).x - end.x), 0.1f);
  EXPECT_EQ(Found(), 0);
  EXPECT_EQ(game->CountCharacter(), 0);
  // Once it stops: the friend is caught, the sound plays, the face's tick grows.
  at(0.5 + 1.5 / 60);
  EXPECT_TRUE(CoverAtEnd(k));
  EXPECT_EQ(game->CountCharacter(), 1);
  EXPECT_EQ(Anim(hiding), "SAD_IDLE");
  EXPECT_TRUE(log.HasSubstring(LogLevel::Info, "sad"));
  EXPECT_EQ(Found(), 1);
  at(0.5 + 0.45);
  EXPECT_FLOAT_EQ(TickScale(f), 1.0f);
  for (int other = 0; other < kFriends; ++other) {
    if (other != f) {
      EXPECT_EQ(TickScale(other), 0.0f) << other;
    }
  }
  // A second after the cover stopped: the sound again, and the search goes on.
  at(1.5 - 2.0 / 60);
  EXPECT_EQ(Found(), 1);
  EXPECT_TRUE(game->IsClicked());
  at(1.5 + 1.5 / 60);
  EXPECT_EQ(Found(), 2);
  EXPECT_FALSE(game->IsClicked());
  Seconds(3);  // the sad gesture ends in the resting loop; the friend stays where it was found
  EXPECT_EQ(Anim(hiding), "IDLE");
  EXPECT_TRUE(hiding->Character()->ActiveSelf());
  EXPECT_TRUE(CoverAtEnd(k));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Two places tapped one right after the other: only the first is taken; the second must be
// tapped again once the first discovery has played out.
TEST_F(PoliceGameTest, OfTwoQuickTapsOnlyTheFirstCountsAndTheSecondPlaceWaitsForItsOwnTap) {
  OpenGame();
  const int a = Occupied()[0], b = Occupied()[1];
  TapPlace(a);
  TapPlace(b);
  Seconds(0.7);
  EXPECT_TRUE(CoverAtEnd(a));
  EXPECT_TRUE(CoverHome(b));
  EXPECT_TRUE(Place(b)->HaveCharacter());
  EXPECT_EQ(game->CountCharacter(), 1);
  WaitSearching();
  Seconds(1);
  EXPECT_TRUE(CoverHome(b));  // nothing was kept for later
  TapPlace(b);
  Seconds(0.7);
  EXPECT_TRUE(CoverAtEnd(b));
  EXPECT_EQ(game->CountCharacter(), 2);
}

TEST_F(PoliceGameTest, TheFifthFriendOpensTheRewardInThePoliceOutfitTwoSecondsAfterItsTap) {
  OpenGame();
  const std::vector<int> full = Occupied();
  for (size_t i = 0; i + 1 < full.size(); ++i) Discover(full[i]);
  FinishGame* finish = FinishGame::Instance();
  EXPECT_FALSE(finish->Won());
  const int before = Found();
  const double tapped = TapPlace(full.back());
  auto at = [&](double t) { Seconds(tapped + t - Time::UnscaledNow()); };
  at(0.5 + 1.5 / 60);
  EXPECT_EQ(game->CountCharacter(), 5);
  EXPECT_EQ(Found(), before + 1);
  // The discovery's second sound a second after the cover stopped, the reward half a second
  // later.
  at(1.5 + 1.5 / 60);
  EXPECT_EQ(Found(), before + 2);
  EXPECT_FALSE(finish->Won());
  at(2.0 - 2.0 / 60);
  EXPECT_FALSE(finish->Won());
  at(2.0 + 1.5 / 60);
  EXPECT_TRUE(finish->Won());
  Frames(2);
  EXPECT_EQ(Skin(finish->characterControl.Get()), "_police");
  for (int f = 0; f < kFriends; ++f) EXPECT_FLOAT_EQ(TickScale(f), 1.0f) << f;
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A child who does not search gets help: after 8 s without a touch the line again and the
// faces still to be found bump (a touch anywhere starts the wait over), then the hand taps at a
// place that still hides someone; the next friend found ends it, and it can come again.
TEST_F(PoliceGameTest, AChildWhoWaitsHearsTheLineAgainThenThePointerShowsAPlaceWithAFriend) {
  OpenGame();
  const double start = Time::UnscaledNow();
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  auto at = [&](double t) { Seconds(start + t - Time::UnscaledNow()); };
  const double wait = game->definition.helpSeconds;
  at(5);
  TapPlace(Empty()[0]);  // a touch that finds nobody: the wait starts over
  const double touched = Time::UnscaledNow() - start;
  at(touched + wait - 0.1);
  EXPECT_FALSE(game->IsHelping());
  EXPECT_EQ(audio->PlayCount("voice_where_are_my_friends"), 1);
  at(touched + wait + 0.1);
  EXPECT_TRUE(game->IsHelping());
  EXPECT_EQ(audio->PlayCount("voice_where_are_my_friends"), 2);
  EXPECT_GT(Find("SuspectFace_0")->transform()->LocalScale().x, 1.0f);  // the faces bump
  ASSERT_GE(StepUntil([&] { return tutorial->IsPointerShown(); }, 4 * 60), 0);
  // The hand taps high on a place that still hides someone.
  const Vec3 pointer = tutorial->pointerTrans->transform()->Position();
  int shown = -1;
  for (int k = 0; k < kPlaces; ++k) {
    const Vec3 help = Place(k)->helpPoint->transform()->Position();
    if (std::abs(help.x - pointer.x) < 1e-3f && std::abs(help.y - pointer.y) < 1e-3f) shown = k;
  }
  ASSERT_GE(shown, 0);
  EXPECT_TRUE(Place(shown)->HaveCharacter());

  // Finding a friend (another one) ends the help; the search after it waits afresh.
  const int other = Occupied()[Occupied()[0] == shown ? 1 : 0];
  TapPlace(other);
  Frames(2);
  EXPECT_FALSE(tutorial->IsPointerShown());
  WaitSearching();
  const double searching = Time::UnscaledNow() - start;
  EXPECT_FALSE(game->IsHelping());
  at(searching + wait - 0.1);
  EXPECT_FALSE(game->IsHelping());
  at(searching + wait + 0.1);
  EXPECT_TRUE(game->IsHelping());
  EXPECT_EQ(audio->PlayCount("voice_where_are_my_friends"), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A scene that cannot hold the game (too few places, two friends of one kind, a kind without a
// face, a friend missing) is a fault of the data: it is said once, naming what is missing, and
// the game is won at once rather than leaving the child with nothing to find.
struct SceneFault {
  const char* name;
  std::function<void(PoliceManager&)> spoil;
  std::vector<std::string> said;  // in the one error line
};
void PrintTo(const SceneFault& c, std::ostream* os) { *os << c.name; }

class PoliceSceneFaultTest : public PoliceGameTest,
                             public ::testing::WithParamInterface<SceneFault> {};

TEST_P(PoliceSceneFaultTest, IsSaidOnceNamingWhatIsMissingAndTheGameIsWon) {
  const SceneFault& c = GetParam();
  Resources::AddTemplate("Police game", [c](GameObject& root) {
    Content::Police::BuildPoliceGame(root);
    c.spoil(*root.GetComponent<PoliceManager>());
  });
  ASSERT_TRUE(OpenJob("police", [] { return PoliceManager::Instance() != nullptr; }));
  game = PoliceManager::Instance();
  ASSERT_GE(StepUntil([] { return FinishGame::Instance()->Won(); }, 5 * 60), 0);
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("PoliceManager"), std::string::npos);
  for (const std::string& part : c.said) EXPECT_NE(errors[0].find(part), std::string::npos) << part;
  EXPECT_TRUE(game->HidingPlaces().empty());
  Frames(2);
  EXPECT_EQ(Skin(FinishGame::Instance()->characterControl.Get()), "_police");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PoliceSceneFaultTest,
    ::testing::Values(
        SceneFault{"FourPlaces",
                   [](PoliceManager& g) { g.objectHides.resize(4); },
                   {"4 hiding places", "5 friends"}},
        SceneFault{"PlacesSharingAnId",
                   [](PoliceManager& g) {
                     for (auto& place : g.objectHides) place->id = place->id % 3;
                   },
                   {"3 hiding places"}},
        SceneFault{"TwoFriendsOfOneKind",
                   [](PoliceManager& g) { g.characters[4]->type = CharacterType::Tobbin; },
                   {"both Tobbin"}},
        SceneFault{"AKindWithoutAFace",
                   [](PoliceManager& g) { g.icons.pop_back(); },
                   {"no face for Fenwy"}},
        SceneFault{"AFriendMissingAndAFaceToo",
                   [](PoliceManager& g) {
                     g.characters[1] = nullptr;
                     g.icons.erase(g.icons.begin());
                   },
                   {"1 of the 5 friends", "no face for Tobbin"}},
        SceneFault{"NoFriends", [](PoliceManager& g) { g.characters.clear(); }, {"no friends"}}),
    [](const ::testing::TestParamInfo<SceneFault>& param) { return param.param.name; });

// Leaving by the back button in the middle of a discovery: the cover's slide, the second sound,
// the next search and the reward find the game gone and do nothing.
struct Leave {
  const char* name;
  int foundBefore;    // friends found before the last tap
  double leaveAfter;  // seconds after that tap
};
void PrintTo(const Leave& c, std::ostream* os) { *os << c.name; }

class PoliceLeaveTest : public PoliceGameTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(PoliceLeaveTest, LeavesNothingRunning) {
  const Leave& c = GetParam();
  OpenGame();
  const std::vector<int> full = Occupied();
  for (int i = 0; i < c.foundBefore; ++i) Discover(full[static_cast<size_t>(i)]);
  TapPlace(full[static_cast<size_t>(c.foundBefore)]);
  Seconds(c.leaveAfter);
  ASSERT_TRUE(TapObject("BtnBack"));
  // Under the covering half of the transition the game still runs (a win due then is refused by
  // the finish screen, which is being left); once the selection is there, nothing of it does.
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
  EXPECT_EQ(PoliceManager::Instance(), nullptr);
  const int found = Found();
  ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 5 * 60), 0);
  Seconds(6);
  EXPECT_EQ(Active(), "SelectSkin");
  EXPECT_EQ(Found(), found);
  EXPECT_EQ(audio->PlayCount("win"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Moments, PoliceLeaveTest,
                         ::testing::Values(Leave{"WhileTheCoverSlides", 0, 0.2},
                                           Leave{"WhileTheFriendIsCaught", 2, 0.7},
                                           Leave{"WhileTheRewardIsAwaited", 4, 0.7}),
                         [](const ::testing::TestParamInfo<Leave>& param) {
                           return param.param.name;
                         });

// The tuning comes from the data asset: another scale and a shorter wait there change the game.
TEST_F(PoliceGameTest, TheDefinitionAssetSetsTheHiddenScaleAndTheHelpsWait) {
  Resources::AddJson("Police game definition", R"({"hiddenScale": 0.5, "helpSeconds": 3})");
  OpenGame();
  EXPECT_FLOAT_EQ(game->definition.coverSlideSeconds, 0.5f);  // left out: the default
  for (int f = 0; f < kFriends; ++f) {
    EXPECT_FLOAT_EQ(Suspect(f)->animControl->transform()->LocalScale().x, 0.5f);
  }
  Seconds(2.9);
  EXPECT_FALSE(game->IsHelping());
  Seconds(0.3);
  EXPECT_TRUE(game->IsHelping());
}

// The set-up aid for a place built by hand names the cover and its end marker and takes the
// three children as the place's markers.
TEST_F(PoliceGameTest, AutoSettingNamesAndTakesTheChildrenOfAPlaceBuiltByHand) {
  GameObject* place = GameObject::Create("Place");
  GameObject* spot = GameObject::Create("HidePos", place);
  GameObject* cover = GameObject::Create("Bush", place);
  GameObject* end = GameObject::Create("Over there", place);
  auto* hide = place->AddComponent<PoliceObjectHide>();
  hide->AutoSetting();
  EXPECT_EQ(cover->Name(), "ObjectHide");
  EXPECT_EQ(end->Name(), "EndPos");
  EXPECT_EQ(hide->CharacterHidePos(), spot->transform());
  EXPECT_EQ(hide->objectHide.Get(), cover);
  EXPECT_EQ(hide->endPos.Get(), end->transform());
  EXPECT_EQ(hide->EndPosC(), nullptr);
}

}  // namespace
