// The character templates and the gallery: every template builds a wired character whose body
// plays, dresses and hides its bubble; hand anchors follow their bones; the gallery shows
// forty-two characters and steps through the animations.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "characters/CharacterFixture.h"
#include "content/Content.h"
#include "content/characters/CharacterTemplates.h"
#include "content/demos/GalleryScene.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/BoneFollower.h"
#include "support/UiTestKit.h"

namespace {

using namespace Engine;
using Game::Scripts::Anim::AnimControl;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::Anim::CharacterType;

class TemplateTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    TestSupport::AddKid();
    // Each character's file is the test body under the character's own name.
    for (const char* n : {"Ruddle", "Tobbin", "Zimsy", "Gorlin", "Nuxie", "Fenwy"}) {
      Resources::AddJson(fmt::format("skeletons/{}", n), R"({"extends": "Kid"})");
    }
    Content::RegisterCharacterTemplates();
  }
};

TEST_F(TemplateTest, EveryTemplateBuildsAWiredCharacter) {
  for (int i = 0; i < 6; ++i) {
    const auto type = static_cast<CharacterType>(i);
    auto tpl = Resources::LoadTemplate(Content::CharacterTemplateName(type));
    ASSERT_TRUE(tpl) << i;
    GameObject* go = Instantiate(*tpl, canvas->gameObject());
    auto* c = go->GetComponent<CharacterControl>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Type(), type);
    ASSERT_TRUE(c->animControl && c->character && c->thoughtBubble && c->question &&
                c->ItemCollection() && c->itemLeftHand && c->itemRightHand);
    EXPECT_FALSE(c->thoughtBubble->ActiveSelf());
    EXPECT_EQ(c->thoughtBubble->transform()->LocalScale(), Vec3(0));
    EXPECT_FALSE(c->ItemCollection()->gameObject()->ActiveSelf());
    // The markers are the scene's.
    EXPECT_FALSE(c->characterStartPos || c->characterEndPos || c->center || c->spawnPos);
    Frames(1);
    auto* controller = c->animControl->Controller();
    ASSERT_TRUE(controller && controller->IsInit());
    c->HandClap();
    EXPECT_EQ(controller->AnimationState()->GetCurrent(0)->Animation()->name, "HAND_CLAP");
    c->SetSkin(CharacterControl::SkinAnim::Doctor);
    EXPECT_EQ(controller->Skeleton()->SkinName(), "_doctor");
  }
  // (The bubble picture and the cheer are baked assets, not present in unit tests.)
  for (const std::string& e : log.Texts(LogLevel::Error)) {
    EXPECT_EQ(e.find("Skeleton"), std::string::npos) << e;
  }
}

TEST_F(TemplateTest, BoneFollowersTrackTheirBoneAndCarryWhatTheyHold) {
  auto* rect = MakeRect("Body", canvas->gameObject(), {0, 0}, {10, 10});
  auto* graphic = rect->gameObject()->AddComponent<SkeletonGraphic>();
  graphic->setup.skeletonDataName = "Lolly";
  graphic->Initialize();
  auto* anchor = GameObject::Create("Anchor", rect->gameObject());
  anchor->AddComponent<RectTransform>();
  auto* follower = anchor->AddComponent<BoneFollower>();
  follower->boneName = "head";
  Frames(1);
  EXPECT_NEAR(anchor->transform()->LocalPosition().y, 300, 1e-3);  // body 100 + head 200
  graphic->Skeleton()->FindBone("body")->rotation = 90;
  graphic->Skeleton()->UpdateWorldTransform();
  Frames(1);  // the body turned a quarter left: the head is 200 to its left
  EXPECT_NEAR(anchor->transform()->LocalPosition().x, -200, 1e-3);
  EXPECT_NEAR(anchor->transform()->LocalPosition().y, 100, 1e-3);
  follower->offset = {10, -30};  // in the turned head's own space: x points up, y to the left
  Frames(1);
  EXPECT_NEAR(anchor->transform()->LocalPosition().x, -200 + 30, 1e-3);
  EXPECT_NEAR(anchor->transform()->LocalPosition().y, 100 + 10, 1e-3);
  follower->offset = {0, 0};
  follower->boneName = "tail";  // not in this skeleton: stays put
  anchor->transform()->SetLocalPosition({5, 5, 0});
  Frames(1);
  EXPECT_EQ(anchor->transform()->LocalPosition(), Vec3(5, 5, 0));
}

TEST_F(TemplateTest, GalleryShowsEveryCharacterInEveryOutfitAndSteps) {
  Content::RegisterGalleryScene();
  SceneManager::LoadSceneAsync("Gallery");
  Frames(3);
  auto* director = FindObjectOfType<Content::GalleryDirector>();
  ASSERT_TRUE(director);
  ASSERT_EQ(director->characters.size(), 42u);
  for (size_t i = 0; i < 42; ++i) {
    auto* c = director->characters[i].Get();
    ASSERT_TRUE(c);
    EXPECT_EQ(static_cast<int>(c->Type()), static_cast<int>(i / 7));
    const char* skins[] = {"_default",     "_doctor",  "_fireman",    "_police",
                           "supperMarket", "_teacher", "_trainDriver"};
    EXPECT_EQ(c->animControl->Controller()->Skeleton()->SkinName(), skins[i % 7]);
  }
  EXPECT_EQ(director->Index(), 2);  // IDLE first
  Seconds(director->secondsPerAnimation + 0.1);
  EXPECT_EQ(director->Index(), 3);
  EXPECT_EQ(director->characters[0]->animControl->Controller()->CurrentAnim(), "EXCITED");
}

}  // namespace
