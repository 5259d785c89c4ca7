// CharacterControl and AnimControl: states and outfits by table, gestures and their follow-up
// loops, flips, moves between markers, hands, the thought bubble and the collected item.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "characters/CharacterFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "support/UiTestKit.h"

namespace {

using namespace Engine;
using Game::Scripts::Anim::CharacterControl;
using State = CharacterControl::StateAnim;
using Skin = CharacterControl::SkinAnim;

// Drives one character built by MakeCharacter and checks the animation on track 0, the visual
// root's scale and position, and the log. A test calls CharacterControl or AnimControl, lets time
// run with Frames() or Seconds(), then reads the result through c. SetUp has to run a frame first,
// because calls made before the body has started are ignored. Waits are chosen to fall clearly
// before or after a duration or delay, so changing a length in the fixture or a test means
// checking them again.
class CharacterTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    c = TestSupport::MakeCharacter(canvas->gameObject());
    Frames(1);  // AnimControl starts: the body's controller is initialised
  }
  Transform* Visual() { return c.visual->transform(); }
  TestSupport::TestCharacter c;
};

TEST_F(CharacterTest, CallsBeforeTheBodyStartsAreIgnored) {
  auto fresh = TestSupport::MakeCharacter(canvas->gameObject());
  fresh.control->CharacterRun();
  fresh.control->HandClap();
  // The early calls start nothing, and Playing() gives an empty string when track 0 has no entry.
  // The run is therefore asked for again once the body has had its frame.
  EXPECT_EQ(fresh.Playing(), "");
  Frames(1);
  fresh.control->CharacterRun();
  EXPECT_EQ(fresh.Playing(), "RUN");
}

struct StateCase {
  State state;
  const char* plays;  ///< nullptr: the current animation stays
};
// The names are the fixture's record names, which can differ from the state's: SHAKE_HEAD plays
// LAC_DAU and CHEER plays AHU. SIT_SAD, HAND_CLAP and MY_EYE are nullptr because as states they
// start nothing; the gestures in kGestures play those animations once.
const StateCase kStates[] = {
    {State::EXCITED, "EXCITED"},
    {State::SHAKE_HEAD, "LAC_DAU"},
    {State::RUN, "RUN"},
    {State::JUMP, "JUMP"},
    {State::IDLE, "IDLE"},
    {State::HIGH_JUMP, "HIGHT_JUMP"},
    {State::JUMP_WIN, "JUMP_WIN"},
    {State::HIDE, "HIDE"},
    {State::SAD_IDLE, "SAD_IDLE"},
    {State::WAIT_ANSWER, "DOI_DAP_AN"},
    {State::CloudIn, nullptr},
    {State::CloudOut, nullptr},
    {State::ChickenIdle, nullptr},
    {State::ChickenNape, nullptr},
    {State::CHEER, "AHU"},
    {State::WAG_TAIL, "IDLE_LAUGH"},
    {State::RUN_HAPPY, "RUN_HAPPY"},
    {State::MOVE_PUSH, "MOVE_PUSH"},
    {State::SIT_IDLE, "SIT_IDLE"},
    {State::SIT_SAD, nullptr},
    {State::HAND_CLAP, nullptr},
    {State::MY_EYE, nullptr},
    {State::WALK_SAD, "WALK_SAD"},
};

TEST_F(CharacterTest, EveryStatePlaysItsLoopOrNothing) {
  for (const StateCase& sc : kStates) {
    c.anim->SetAnimationState(State::CloudIn);  // no change
    // A known looping animation goes in before the state under test, so a nullptr row shows itself
    // by HIDE still playing.
    c.controller->PlayAnimation({"HIDE", {}}, true);
    c.anim->SetAnimationState(sc.state);
    const std::string expect = sc.plays ? sc.plays : "HIDE";
    EXPECT_EQ(c.Playing(), expect) << static_cast<int>(sc.state);
    EXPECT_TRUE(c.controller->Loop());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CharacterTest, OutfitsPickTheirSkinRecord) {
  const std::pair<Skin, const char*> table[] = {
      {Skin::Doctor, "_doctor"},   {Skin::Fireman, "_fireman"},
      {Skin::Police, "_police"},   {Skin::Supermarket, "supperMarket"},
      {Skin::Teacher, "_teacher"}, {Skin::TrainDriver, "_trainDriver"},
      {Skin::Default, "_default"}};
  for (const auto& [skin, name] : table) {
    c.control->SetSkin(skin);
    EXPECT_EQ(c.controller->Skeleton()->SkinName(), name);
  }
  // A number cast to the enum, not one of the named outfits, must end in the default skin.
  c.control->SetSkin(static_cast<Skin>(7));
  EXPECT_EQ(c.controller->Skeleton()->SkinName(), "_default");
  c.control->SetSkin(Skin::Doctor);  // shows at once: the coat is on before any frame
  EXPECT_EQ(c.controller->Skeleton()->FindSlot("body")->attachment->picture, "TestCoat");
}

// The animation in once is expected unlooped right after the call, and the one in then must
// replace it, looped, when it ends.
struct GestureCase {
  const char* label;
  std::function<void(CharacterControl&)> call;
  const char* once;
  const char* then;
};
const GestureCase kGestures[] = {
    {"MyEYE", [](CharacterControl& k) { k.MyEye(); }, "MY_EYE", "IDLE"},
    {"AnimSad", [](CharacterControl& k) { k.AnimSad(); }, "SAD_IDLE", "IDLE"},
    {"AnimSitSad", [](CharacterControl& k) { k.AnimSitSad(); }, "SIT_SAD", "SIT_IDLE"},
    {"AnimLauch", [](CharacterControl& k) { k.AnimLaugh(); }, "IDLE_LAUGH", "IDLE"},
    {"AnimThink", [](CharacterControl& k) { k.AnimThink(); }, "DOI_DAP_AN", "IDLE"},
    {"JumpWin", [](CharacterControl& k) { k.JumpWin(); }, "JUMP_WIN", "IDLE_LAUGH"},
    {"Ahu", [](CharacterControl& k) { k.Cheer(); }, "AHU", "IDLE"},
    {"Hand_Clap", [](CharacterControl& k) { k.HandClap(); }, "HAND_CLAP", "IDLE"},
};

TEST_F(CharacterTest, GesturesPlayOnceThenTheirRestingLoop) {
  for (const GestureCase& g : kGestures) {
    g.call(*c.control);
    EXPECT_EQ(c.Playing(), g.once) << g.label;
    EXPECT_FALSE(c.controller->Loop()) << g.label;
    const float length = c.controller->AnimationState()->GetCurrent(0)->Animation()->Duration();
    // Looks 0.1 s before and 0.1 s after the end. MY_EYE, for example, lasts 2.7 s in the fixture,
    // so it is checked at 2.6 s and its follow-up at 2.8 s.
    Seconds(length - 0.1);
    EXPECT_EQ(c.Playing(), g.once) << g.label;
    Seconds(0.2);
    EXPECT_EQ(c.Playing(), g.then) << g.label;
    EXPECT_TRUE(c.controller->Loop()) << g.label;
  }
  EXPECT_TRUE(log.Has(LogLevel::Info, "sad"));
}

TEST_F(CharacterTest, InterruptedGestureNeverPlaysItsFollowUp) {
  c.control->HandClap();
  // HAND_CLAP lasts 2.6 s in the fixture, so this cuts it off early. The 5 s wait after the run
  // starts goes well past the moment when its follow-up IDLE would have been due.
  Seconds(0.5);
  c.control->CharacterRun();
  Seconds(5);
  EXPECT_EQ(c.Playing(), "RUN");
  // A clap state alone changes nothing; the gesture claps once, then idles.
  c.anim->SetAnimationState(State::HAND_CLAP);
  EXPECT_EQ(c.Playing(), "RUN");
}

TEST_F(CharacterTest, StateSettersAndAhuLoop) {
  // Row order matters for CharacterSit: the row before it leaves IDLE playing, so finding RUN
  // proves that the call itself started it.
  const std::pair<std::function<void(CharacterControl&)>, const char*> table[] = {
      {[](CharacterControl& k) { k.CharacterRun(); }, "RUN"},
      {[](CharacterControl& k) { k.CharacterWalkSad(); }, "WALK_SAD"},
      {[](CharacterControl& k) { k.CharacterIdle(); }, "IDLE"},
      {[](CharacterControl& k) { k.CharacterSit(); }, "RUN"},
      {[](CharacterControl& k) { k.CharacterSit2(); }, "SIT_IDLE"},
      {[](CharacterControl& k) { k.CheerLoop(); }, "AHU"}};
  for (const auto& [call, name] : table) {
    call(*c.control);
    EXPECT_EQ(c.Playing(), name);
    EXPECT_TRUE(c.controller->Loop());
  }
  c.control->CharacterMovePush();
  EXPECT_EQ(c.Playing(), "MOVE_PUSH");
  c.control->SetCharacterSkin({"EXCITED", {}});  // plays it, looped, despite its name
  EXPECT_EQ(c.Playing(), "EXCITED");
}

TEST_F(CharacterTest, TurnAroundFlipsOnlyExactFacings) {
  // Pairs of x scale before and after. Exactly 1 and -1 change sign, while 0.5 and -2 come back
  // untouched, so a character scaled by another factor does not turn.
  const std::pair<float, float> table[] = {{1, -1}, {-1, 1}, {0.5f, 0.5f}, {-2, -2}};
  for (const auto& [before, after] : table) {
    Visual()->SetLocalScale({before, 1, 1});
    c.control->CharacterTurnAround();
    EXPECT_FLOAT_EQ(Visual()->LocalScale().x, after) << before;
  }
  Visual()->SetLocalScale({1, 1, 1});
  c.control->CharacterTurnAround();
  c.control->CharacterTurnAround();
  EXPECT_EQ(Visual()->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(CharacterTest, SadWalkFacesLeftOnlyWhenGoingLeft) {
  struct Case {
    float facing;
    Vec3 offset;
    float facingAfter;
  };
  // Going left negates the facing whatever it was, so a character already at -1 ends at 1. Moves
  // to the right or straight up or down leave it alone.
  const Case table[] = {{1, {-2, 0, 0}, -1}, {-1, {-2, 0, 0}, 1}, {1, {2, 0, 0}, 1},
                        {-1, {2, 0, 0}, -1}, {1, {0, 2, 0}, 1},   {-1, {0, -2, 0}, -1}};
  for (const Case& k : table) {
    Visual()->SetLocalScale({k.facing, 1, 1});
    // The target is taken from the current position because the character stays where the previous
    // case left it.
    const Vec3 to = Visual()->Position() + k.offset;
    c.control->CharacterMoveEndPos(to, 0.5f);
    EXPECT_FLOAT_EQ(Visual()->LocalScale().x, k.facingAfter);
    // The facing changes within the call, but the walk animation is looked for two frames later.
    Frames(2);
    EXPECT_EQ(c.Playing(), "WALK_SAD");
    Seconds(0.6);
    EXPECT_NEAR(glm::distance(Visual()->Position(), to), 0, 1e-3);
    EXPECT_EQ(c.Playing(), "IDLE");
    EXPECT_FLOAT_EQ(Visual()->LocalScale().x, k.facingAfter);  // not restored
  }
}

TEST_F(CharacterTest, WalkInFromStartToEndAfterTheDelay) {
  const Vec3 home = Visual()->Position();
  c.control->CharacterMoveEndPos(1.0f, 0.5f);
  // The move takes 1 s after a 0.5 s delay. The checks fall at 0.3 s (waiting), 0.55 s (just under
  // way) and 1.65 s (past the end at 1.5 s).
  Seconds(0.3);
  EXPECT_EQ(Visual()->Position(), home);  // still waiting
  Seconds(0.25);
  // The walk has already left the start marker, so x is no longer exact. Start and end share the
  // same height, which makes y the value that shows the jump to the start line.
  EXPECT_NEAR(Visual()->Position().y, c.start->Position().y, 1e-3);
  EXPECT_EQ(c.Playing(), "RUN");
  Seconds(1.1);
  EXPECT_NEAR(glm::distance(Visual()->Position(), c.end->Position()), 0, 1e-3);
  EXPECT_EQ(c.Playing(), "IDLE");

  // Push-walk, the same way without the wait.
  c.control->CharacterMovePush(0.5f);
  Frames(3);
  EXPECT_EQ(c.Playing(), "MOVE_PUSH");
  Seconds(0.6);
  EXPECT_EQ(c.Playing(), "IDLE");
  EXPECT_NEAR(glm::distance(Visual()->Position(), c.end->Position()), 0, 1e-3);
}

TEST_F(CharacterTest, MovesToTheSecondEndAndTheCentre) {
  Visual()->SetLocalScale({1, 1, 1});
  // With true as the second argument the character is turned as well, from 1 to -1, before any
  // time passes.
  c.control->CharacterMoveEndPos2(0.5f, true);
  EXPECT_FLOAT_EQ(Visual()->LocalScale().x, -1);
  Seconds(0.6);
  EXPECT_NEAR(glm::distance(Visual()->Position(), c.end2->Position()), 0, 1e-3);
  EXPECT_EQ(c.Playing(), "IDLE");

  // The second end and the centre marker lie at different heights, so an unchanged y shows that
  // the centre's height is not taken over.
  const float y = Visual()->Position().y;
  c.control->CharacterMoveCenter(0.5f);
  EXPECT_EQ(c.Playing(), "RUN");  // at once
  Seconds(0.6);
  EXPECT_NEAR(Visual()->Position().x, c.center->Position().x, 1e-3);
  EXPECT_FLOAT_EQ(Visual()->Position().y, y);  // only x moves
  EXPECT_EQ(c.Playing(), "IDLE");
  c.control->CharacterMovePushCenter(0.2f);
  EXPECT_EQ(c.Playing(), "MOVE_PUSH");
}

TEST_F(CharacterTest, JumpLandsOnTheMarkerInTheGivenState) {
  c.control->CharacterJumpEndPos(c.end2, State::SIT_IDLE);
  EXPECT_EQ(c.Playing(), "JUMP");
  // No duration is passed, so the test relies on the method's own: at 0.5 s the character is still
  // in the air, and by 1.1 s it has landed and changed state.
  Seconds(0.5);
  EXPECT_GT(Visual()->Position().y, c.end2->Position().y);  // up in the air, 1 unit high
  Seconds(0.6);
  EXPECT_NEAR(glm::distance(Visual()->Position(), c.end2->Position()), 0, 1e-3);
  EXPECT_EQ(c.Playing(), "SIT_IDLE");
}

TEST_F(CharacterTest, ItemsFlyIntoTheHandsAndFollow) {
  auto* item = TestSupport::UiObject("Ticket", canvas->gameObject(), {600, 300})->transform();
  c.control->TakeItemLeft(item);
  // By now the flight is over and the item has been moved from the canvas to become a child of the
  // hand.
  Seconds(0.85);
  auto* hand = c.control->itemLeftHand.Get();
  EXPECT_EQ(item->gameObject()->Parent(), hand);
  EXPECT_NEAR(glm::distance(item->Position(), hand->transform()->Position()), 0, 1e-3);
  // The hand sits under the body, which sits under the visual root. Moving the root must carry the
  // item along without another call.
  Visual()->SetPosition(Visual()->Position() + Vec3(1, 0, 0));
  EXPECT_NEAR(glm::distance(item->Position(), hand->transform()->Position()), 0, 1e-3);
}

TEST_F(CharacterTest, PlacementShowsAndScales) {
  // Hidden beforehand, so the test can see that placing the character also makes it active.
  c.visual->SetActive(false);
  c.control->SetCharacterPos({1, 2, 0});
  EXPECT_TRUE(c.visual->ActiveSelf());
  EXPECT_NEAR(glm::distance(Visual()->Position(), Vec3(1, 2, 0)), 0, 1e-4);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Info, "pois_"));
  c.control->SetScaleCharacter(0.7f);
  EXPECT_EQ(c.anim->transform()->LocalScale(), Vec3(0.7f));
  EXPECT_EQ(Visual()->LocalScale().x, 1);  // the body, not the visual root
  // MakeCharacter leaves spawnPos unset, so it has to be assigned before SetSpawnPos is called.
  c.control->spawnPos = Ref(c.center);
  c.control->SetSpawnPos();
  EXPECT_NEAR(glm::distance(Visual()->Position(), c.center->Position()), 0, 1e-4);
}

TEST_F(CharacterTest, ThoughtBubbleShowsGrowsAndHides) {
  TestSupport::AddSkeletonPictures();
  SpriteRef picture = Sprites::Get("TestHead");
  Transform* bubble = c.bubble->transform();
  // A scale other than 0 beforehand makes the reset to nothing visible.
  bubble->SetLocalScale(Vec3(0.8f));
  c.control->SetUpAndShowQuestion(picture);
  EXPECT_EQ(c.control->question->sprite(), picture);
  EXPECT_EQ(bubble->LocalScale(), Vec3(0));  // always from nothing
  EXPECT_TRUE(c.bubble->ActiveSelf());
  Seconds(0.6);
  EXPECT_NEAR(bubble->LocalScale().x, 1.5f, 1e-4);

  c.control->HideQuestion();
  EXPECT_FALSE(c.bubble->ActiveSelf());
  EXPECT_EQ(bubble->LocalScale(), Vec3(0));
  c.control->ShowQuestion();  // from where it is: 0
  Seconds(0.25);
  EXPECT_GT(bubble->LocalScale().x, 0.1f);
  c.control->HideQuestion();  // mid-grow: stays hidden at 0, the grow does not carry on
  Seconds(0.5);
  EXPECT_EQ(bubble->LocalScale(), Vec3(0));

  c.control->ShowQuestion();
  Seconds(0.6);
  c.control->HideQuestionDOScale();
  Seconds(0.6);
  EXPECT_NEAR(bubble->LocalScale().x, 0, 1e-4);
  EXPECT_TRUE(c.bubble->ActiveSelf());  // shrunk, still active

  c.control->ShowThoughtBubble(Sprites::Get("TestBody"));
  // This call puts its picture on the bubble's own Image, whereas SetUpAndShowQuestion fills the
  // separate question Image inside it.
  auto* image = c.bubble->GetComponent<Image>();
  EXPECT_EQ(image->sprite()->Name(), "TestBody");
  EXPECT_EQ(image->rectTransform()->SizeDelta(), Vec2(100, 200));  // native size
  Seconds(0.6);
  // The bubble ends mirrored, x at -1 and y at 1, unlike the 1.5 reached by SetUpAndShowQuestion.
  EXPECT_NEAR(bubble->LocalScale().x, -1, 1e-4);
  EXPECT_NEAR(bubble->LocalScale().y, 1, 1e-4);
}

TEST_F(CharacterTest, CollectedItem) {
  TestSupport::AddSkeletonPictures();
  c.control->HideItemCollection();
  EXPECT_FALSE(c.control->ItemCollection()->gameObject()->ActiveSelf());
  c.control->ShowItemCollection();
  EXPECT_TRUE(c.control->ItemCollection()->gameObject()->ActiveSelf());
  c.control->SetSpriteItemCollection(Sprites::Get("TestArm"));
  EXPECT_EQ(c.control->ItemCollection()->sprite()->Name(), "TestArm");
  EXPECT_EQ(c.control->ItemCollectionPos(), c.control->ItemCollection()->transform()->Position());
}

TEST_F(CharacterTest, WalkInOnCreationWhenAsked) {
  using Game::Scripts::Anim::CharacterControl;
  auto* go = GameObject::Create("Walker", canvas->gameObject());
  // The object stays inactive while the fields are filled in, because the walk starts when it
  // wakes and needs the markers and times by then. No animControl is assigned, so the move has to
  // work without a body.
  go->SetActive(false);
  auto* ctl = go->AddComponent<CharacterControl>();
  ctl->moveStartToEndAwake = true;
  ctl->duration = 0.5f;
  ctl->delayTime = 0.2f;
  auto* vis = TestSupport::UiObject("Visual", go, {0, 0});
  ctl->character = Ref(vis);
  ctl->characterStartPos = Ref(c.start);
  ctl->characterEndPos = Ref(c.end);
  go->SetActive(true);  // wakes it
  // The 0.2 s delay and the 0.5 s walk end at 0.7 s, which leaves 0.2 s to spare.
  Seconds(0.9);
  EXPECT_NEAR(glm::distance(vis->transform()->Position(), c.end->Position()), 0, 1e-3);
}

}  // namespace
