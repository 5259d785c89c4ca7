// Particle bursts played by name: pooling (two at once, reuse, spent handles), the start at the
// end of the frame, early stops, anchoring on UI elements, and every effect of the game's
// catalogue playing, drawing in its canvas (once) and coming back by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/effects/EffectTemplates.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UiParticleRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "game/effects/ParticleObj.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Zenk::Effect::ParticleObj;
using Zenk::Effect::ParticleSystemCallMaster;

namespace {

// A burst of three particles that live half a second, drawn in the canvas.
void BuildTestFx(GameObject& root) {
  // Nothing here starts itself or repeats: playOnAwake is off, so the system stays idle until the
  // master starts it, and looping is off, so the burst can end and go back to its pool.
  root.AddComponent<RectTransform>();
  auto* ps = root.AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.1f;
  ps->main.startLifetime = 0.5f;
  ps->main.startSpeed = 0;
  // With no steady rate, the single burst at time 0 is the only source, which is why the tests can
  // expect exactly 3 particles.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 3}};
  // A point shape with zero start speed keeps the particles where they were emitted, so a test can
  // compare a particle's position with the button's centre.
  ps->shape.type = ParticleShape::Point;
  root.AddComponent<UiParticleRenderer>();
  root.AddComponent<ParticleObj>();
}

// Fixture with a catalogue of two entries, one playable and one whose template is never
// registered, so both outcomes of PlayParticle can be tested without the game's own effects.
class ParticleEffectsTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    Resources::AddTemplate("TestFx", BuildTestFx);
    Resources::AddJson(ParticleSystemCallMaster::kAssetName,
                       R"({"parsP": [{"template": "TestFx"}, {"template": "Missing"}]})");
    // Bursts placed with anchor (0.5, 0.5) and offset (200, 100) are meant to land on this
    // button's centre; change the position here and those tests must follow.
    button = MakeImage("Button", Root(), {200, 100}, {240, 240});
  }

  ParticleSystemCallMaster* master() { return ParticleSystemCallMaster::Instance(); }
  // Looks the entry up afresh on each call and dereferences the result unchecked, so TestFx must
  // still be in the catalogue. Don't keep the reference while parsP changes, as its entries may
  // move.
  ParticleSystemCallMaster::ParticleEntry& entry() { return *master()->Find("TestFx"); }
  static ParticleSystem* System(const ParticleSystemCallMaster::ParticleInfoRef& p) {
    return p->particleObj->gameObject()->GetComponent<ParticleSystem>();
  }

  Image* button = nullptr;
};

TEST_F(ParticleEffectsTest, TwoBurstsAtOnceUseTwoObjectsAndBothComeBackToThePool) {
  auto a = master()->PlayParticle(Root(), "TestFx");
  auto b = master()->PlayParticle(Root(), "TestFx");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->particleObj.Get(), b->particleObj.Get());
  EXPECT_EQ(a->particleObj->gameObject()->Parent(), Root());
  EXPECT_EQ(a->parName, "TestFx");
  // Two frames are needed: the system starts at the end of the first and has its particles after
  // the second.
  Frames(2);
  EXPECT_EQ(System(a)->ParticleCount(), 3);
  EXPECT_EQ(System(b)->ParticleCount(), 3);

  // One second outlasts the 0.5 s lifetime, so both bursts have finished and been returned.
  Seconds(1.0);
  EXPECT_FALSE(a->able);
  EXPECT_FALSE(b->able);
  EXPECT_EQ(entry().pool->AvailableCount(), 2u);
  for (const auto& p : {a, b}) {
    GameObject* go = p->particleObj->gameObject();
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->Parent(), master()->trans()->gameObject());
  }
  EXPECT_EQ(master()->trans()->gameObject()->Name(), "Particle trans");

  // Reused, not made again.
  auto c = master()->PlayParticle(Root(), "TestFx");
  // Either object will do, as the test doesn't depend on the order in which the pool hands them
  // out.
  EXPECT_TRUE(c->particleObj == a->particleObj.Get() || c->particleObj == b->particleObj.Get());
  // Two objects lay under the holder and one has moved out to Root, leaving 1. Had a new object
  // been made instead, both would still be there.
  EXPECT_EQ(master()->trans()->gameObject()->ChildCount(), 1u);
}

TEST_F(ParticleEffectsTest, ABurstWhoseHandleIsDroppedStillPlaysAndComesBack) {
  ParticleSystem* system = nullptr;
  {
    auto handle = master()->PlayParticle(Root(), "TestFx");
    ASSERT_TRUE(handle);
    // The raw pointer stays usable after the handle is gone because the pooled object is
    // deactivated, not destroyed.
    system = System(handle);
  }  // the caller keeps nothing, as a fire-and-forget burst does
  Frames(2);
  EXPECT_EQ(system->ParticleCount(), 3);
  Seconds(1.0);
  EXPECT_FALSE(system->gameObject()->ActiveSelf());
  EXPECT_EQ(entry().pool->AvailableCount(), 1u);
  EXPECT_TRUE(entry().pool->ListCurrent().empty());
}

TEST_F(ParticleEffectsTest, ABurstComesBackToItsPoolWhenTheCatalogueEntriesMoveMeanwhile) {
  // The deferred start and stop report once held a pointer to the catalogue entry; entries
  // added (the vector grows and moves) or dropped before the burst ends must not matter.
  std::shared_ptr<Zenk::Common::ObjectPool> pool = entry().pool;
  // The pool was fetched first and is held by its own shared pointer, because entry() can't reach
  // it once the TestFx entry is erased below.
  auto burst = master()->PlayParticle(Root(), "TestFx");
  ASSERT_TRUE(burst);
  for (int i = 0; i < 64; ++i) master()->parsP.emplace_back();
  Frames(2);  // started at the end of its frame
  EXPECT_EQ(System(burst)->ParticleCount(), 3);
  // The first entry is TestFx itself, dropped while its burst is still playing.
  master()->parsP.erase(master()->parsP.begin());
  Seconds(1.0);
  EXPECT_FALSE(burst->able);
  EXPECT_FALSE(burst->particleObj->gameObject()->ActiveSelf());
  EXPECT_EQ(pool->AvailableCount(), 1u);
  EXPECT_TRUE(pool->ListCurrent().empty());
}

TEST_F(ParticleEffectsTest, ASpentHandleCannotStopOrReturnItsObjectsNextBurst) {
  auto first = master()->PlayParticle(Root(), "TestFx");
  Seconds(1.0);
  ASSERT_FALSE(first->able);
  auto second = master()->PlayParticle(Root(), "TestFx");
  // The rest of the test means something only if both handles share one object; otherwise the old
  // handle couldn't disturb the new burst anyway.
  ASSERT_EQ(second->particleObj.Get(), first->particleObj.Get());  // the same pooled object
  Frames(2);

  master()->StopParticle(first);
  entry().Remove(first);
  Frames(1);
  EXPECT_TRUE(second->able);
  EXPECT_TRUE(second->particleObj->gameObject()->ActiveSelf());
  EXPECT_TRUE(System(second)->IsPlaying() || System(second)->ParticleCount() > 0);

  Seconds(1.0);
  EXPECT_FALSE(second->able);
  entry().Remove(second);  // twice: nothing more
  EXPECT_EQ(entry().pool->AvailableCount(), 1u);
  EXPECT_TRUE(entry().pool->ListCurrent().empty());
}

TEST_F(ParticleEffectsTest, TheSystemStartsAtTheEndOfTheFrameOnceTheCallerHasPlacedIt) {
  auto p = master()->PlayParticle(Root(), "TestFx", {0.5f, 0.5f}, {200, 100});
  ASSERT_TRUE(p);
  // No frame has been stepped yet, so the burst is placed but idle; this gap is what lets a caller
  // still move or turn it.
  EXPECT_FALSE(p->started);
  EXPECT_FALSE(System(p)->IsPlaying());
  auto* rt = RectTransform::Of(p->particleObj->gameObject());
  EXPECT_EQ(rt->AnchorMin(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(rt->AnchorMax(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(rt->AnchoredPosition(), Vec2(200, 100));
  EXPECT_EQ(p->particleObj->transform()->LocalScale(), Vec3(1, 1, 0));
  Frames(1);
  EXPECT_TRUE(p->started);
  EXPECT_TRUE(System(p)->IsPlaying());
  Frames(1);
  // On the button's centre, in world space.
  const Vec3 at = System(p)->Particles().front().position;
  EXPECT_NEAR(at.x, button->transform()->Position().x, 1e-3);
  EXPECT_NEAR(at.y, button->transform()->Position().y, 1e-3);
}

TEST_F(ParticleEffectsTest, AnEarlyStopLetsTheParticlesFinishThenReturnsOnce) {
  auto p = master()->PlayParticle(Root(), "TestFx");
  Frames(3);
  master()->StopParticle(p);
  EXPECT_TRUE(p->able);  // its particles play out first
  // Longer than the 0.5 s lifetime, so even particles born just before the stop have died.
  Seconds(0.6);
  EXPECT_FALSE(p->able);
  EXPECT_EQ(entry().pool->AvailableCount(), 1u);
}

TEST_F(ParticleEffectsTest, AStopBeforeTheStartReturnsTheBurstAtOnceAndNothingPlays) {
  auto p = master()->PlayParticle(Root(), "TestFx");
  // Stopped in the same frame as the play call, before the deferred start. The handle is spent at
  // once, and the frames stepped below show that the pending start then does nothing.
  master()->StopParticle(p);
  EXPECT_FALSE(p->able);
  EXPECT_FALSE(p->particleObj->gameObject()->ActiveSelf());
  Frames(3);
  EXPECT_EQ(System(p)->ParticleCount(), 0);
  EXPECT_EQ(entry().pool->AvailableCount(), 1u);
}

TEST_F(ParticleEffectsTest, UnknownNamesAndMissingTemplatesPlayNothing) {
  EXPECT_EQ(master()->PlayParticle(Root(), "testfx"), nullptr);  // exact names only
  EXPECT_EQ(master()->PlayParticle(Root(), "Missing"), nullptr);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "no effect template named \"Missing\""));
  master()->StopParticle(nullptr);  // harmless
}

TEST_F(ParticleEffectsTest, ABurstDestroyedWithItsParentIsNotReturnedAndThePoolMakesAnother) {
  GameObject* panel = MakeRect("Panel", Root(), {0, 0}, {100, 100})->gameObject();
  auto p = master()->PlayParticle(panel, "TestFx");
  Frames(1);
  // The burst is a child of the panel and goes with it; the handle outlives its object and its
  // reference tests false after the next frame.
  Destroy(panel);
  Frames(1);
  EXPECT_FALSE(p->particleObj);
  master()->StopParticle(p);
  entry().Remove(p);
  auto q = master()->PlayParticle(Root(), "TestFx");
  ASSERT_TRUE(q);
  Seconds(1.0);
  EXPECT_FALSE(q->able);
  // Only the second burst's object is counted; the destroyed one never came back.
  EXPECT_EQ(entry().pool->AvailableCount(), 1u);
}

TEST_F(ParticleEffectsTest, ABurstOverAButtonIsDrawnInItsCanvasOnceAndLetsTapsThrough) {
  auto p = master()->PlayParticle(Root(), "TestFx", {0.5f, 0.5f}, {200, 100});
  Frames(2);
  // Expects 1 + 1 + 3 = 5 commands; particles drawn a second time in the world would push the
  // count above that.
  const DrawList& list = RenderSystem::Get().BuildDrawList();
  // The button, then the three particles after it: drawn in the canvas, not again in the world.
  EXPECT_EQ(list.commands.size(), 1u /*clear*/ + 1u /*button*/ + 3u);
  EXPECT_EQ(HitAt(Screen({200, 100})), "Button");
}

TEST_F(ParticleEffectsTest, TheAssetMissingLeavesAnEmptyCatalogue) {
  // Must come before the next line, since make_unique builds the new loop before the assignment
  // releases the old one.
  EndWorld();  // a new world without the asset
  loop_ = std::make_unique<HeadlessLoop>(Config());
  EXPECT_EQ(ParticleSystemCallMaster::Instance()->PlayParticle(nullptr, "TestFx"), nullptr);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "\"ParticleSystem Settings\" is missing"));
}

// The game's own catalogue and effect templates.
class GameEffectsTest : public TestSupport::UiWorldTest {
 protected:
  // Uses the real catalogue from the resource directory together with the real templates, so a
  // mismatch between the two shows up here.
  void SetUp() override {
    UiWorldTest::SetUp();
    Resources::AddSearchPath(TJ_RESOURCE_DIR);
    Content::RegisterEffectTemplates();
  }
};

TEST_F(GameEffectsTest, EveryEffectOfTheCatalogueBurstsBrightlyAndComesBack) {
  auto* m = ParticleSystemCallMaster::Instance();
  std::vector<std::string> names;
  for (const auto& e : m->parsP) names.push_back(e.Name());
  for (const char* shared :
       {"StarFx", "CorrectFx", "Complete", "MiniStar", "MiniYellowStar", "BigYellowStar"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), shared), names.end()) << shared;
  }
  // Compares order as well as content: a new effect has to be added to the catalogue and to
  // EffectNames at the same position.
  EXPECT_EQ(names, Content::EffectNames());

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto p = m->PlayParticle(Root(), name, {0.5f, 0.5f}, {0, 0});
    ASSERT_TRUE(p);
    Seconds(0.2);
    int live = 0;
    // An effect may be built from several systems, so their particles are added up, and each
    // system needs its own canvas renderer.
    for (auto* ps : p->particleObj->gameObject()->GetComponentsInChildren<ParticleSystem>()) {
      live += ps->ParticleCount();
      EXPECT_NE(ps->gameObject()->GetComponent<UiParticleRenderer>(), nullptr);
    }
    EXPECT_GE(live, 8);                            // a burst, not a trickle
    if (name == "WaterSpray") m->StopParticle(p);  // the hose runs until it is turned off
    Seconds(2.5);
    EXPECT_FALSE(p->able) << "still playing after 2.7 s";
  }
  // Only errors that mention the master count as failures here; other error lines are ignored.
  for (const std::string& line : log.Texts(LogLevel::Error)) {
    EXPECT_EQ(line.find("ParticleSystemCallMaster"), std::string::npos) << line;
  }
}

}  // namespace
