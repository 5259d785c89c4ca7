// The skeleton runtime: loading and its refusals, poses, timelines, the animation state's
// notifications, skins, and what the two renderers put in the draw list.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderers.h"
#include "engine/skeleton/Skeletons.h"
#include "skeleton/SkeletonFixture.h"
#include "support/TempDir.h"
#include "support/UiTestKit.h"

namespace {

using namespace Engine;

// Drives the skeleton runtime against the small "Lolly" skeleton that SetUp registers before a
// test body runs. Some tests work on the data directly: they load SkeletonData, build a Skeleton
// over it, let an AnimationState advance and apply its pose, then read bones and slots. Others add
// a world or canvas renderer, step frames and read the quads left in the shared draw list. The
// refusal tables at the end write damaged files to a temporary folder and pass them through one
// helper, which demands a single error line and nothing drawn. Bone changes show in world values
// only after UpdateWorldTransform.
class SkeletonTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    TestSupport::AddLolly();
  }
  // Loading by name goes through a shared cache, so repeated calls give the same object; the tests
  // lean on this to compare pointers and to check that a base skeleton stays unchanged.
  std::shared_ptr<const SkeletonData> Lolly() { return SkeletonData::Load("Lolly"); }
  // Counts by the "Test" prefix of the fixture's picture names, so quads from other textures in
  // the world do not disturb the totals.
  size_t QuadCount() {
    size_t n = 0;
    for (const DrawCommand& c : RenderSystem::Get().CurrentDrawList().commands) {
      n += c.kind == DrawKind::Quad && c.texture && c.texture->Name().starts_with("Test");
    }
    return n;
  }
  // Keeps the order of the draw list, which is the order of painting, so a test can check slot
  // order as well as presence.
  std::vector<std::string> QuadNames() {
    std::vector<std::string> names;
    for (const DrawCommand& c : RenderSystem::Get().CurrentDrawList().commands) {
      if (c.kind == DrawKind::Quad && c.texture && c.texture->Name().starts_with("Test")) {
        names.push_back(c.texture->Name());
      }
    }
    return names;
  }
};

TEST_F(SkeletonTest, LoadsTheFixtureOnceAndComposesBoneTransforms) {
  auto data = Lolly();
  ASSERT_TRUE(data);
  EXPECT_EQ(data, Lolly());  // one shared copy
  EXPECT_EQ(data->Bones().size(), 4u);
  EXPECT_FLOAT_EQ(data->FindAnimation("JUMP")->Duration(), 1.0f);  // the latest key
  // IDLE states its duration in the file, while JUMP leaves it out and gets it from its keys.
  EXPECT_FLOAT_EQ(data->FindAnimation("IDLE")->Duration(), 2.0f);

  Skeleton sk(data);
  // References into the skeleton: they stay tied to its bones, so later pose changes are read
  // through them without another lookup.
  Bone& body = *sk.FindBone("body");
  Bone& head = *sk.FindBone("head");
  body.rotation = 90;
  // Doubling x does not move the head, because its offset from the body is purely along y: (0,
  // 200) turned by 90 degrees is (-200, 0), and the body's own (0, 100) makes (-200, 100).
  body.scaleX = 2;
  sk.UpdateWorldTransform();
  // The head sits 200 up the body; the body turned a quarter left, so the head is 200 left.
  EXPECT_NEAR(head.worldX, -200, 1e-3);
  EXPECT_NEAR(head.worldY, 100, 1e-3);
  EXPECT_NEAR(head.WorldRotation(), 90, 1e-3);
  // Scale passes down: a unit along the head's x is two units long in the world.
  EXPECT_NEAR(std::hypot(head.a, head.c), 2, 1e-4);
  // Puts the local values back only; the update that follows carries them to the world, where the
  // head stands at 100 + 200 = 300.
  sk.SetBonesToSetupPose();
  sk.UpdateWorldTransform();
  EXPECT_NEAR(head.worldX, 0, 1e-4);
  EXPECT_NEAR(head.worldY, 300, 1e-4);
}

TEST_F(SkeletonTest, TimelinesSampleWithTheirCurves) {
  auto data = Lolly();
  Skeleton sk(data);
  AnimationState state(data);
  // Samples an animation at `t` seconds. The setup pose comes first so nothing remains from the
  // previous sample, and setting the animation anew starts its track at zero, so one Update lands
  // exactly on `t`. It loops, which lets a time past the end wrap round.
  auto pose = [&](const char* anim, float t) {
    sk.SetToSetupPose();
    state.SetAnimation(0, anim, true);
    state.Update(t);
    state.Apply(sk);
    sk.UpdateWorldTransform();
  };
  pose("IDLE", 0.5f);
  EXPECT_NEAR(sk.FindBone("head")->rotation, 5, 1e-4);         // linear, halfway to 10
  EXPECT_EQ(sk.FindSlot("eyes")->attachmentName, "EyesOpen");  // before the first key: setup
  // Falls between the EyesClosed key at 1.5 and the EyesOpen key at 1.6. An attachment key holds
  // until the next one, and both the slot's name and the attachment it resolves to must change.
  pose("IDLE", 1.55f);
  EXPECT_EQ(sk.FindSlot("eyes")->attachmentName, "EyesClosed");
  EXPECT_EQ(sk.FindSlot("eyes")->attachment->picture, "TestEyesClosed");
  pose("IDLE", 2.25f);  // wrapped to 0.25
  EXPECT_NEAR(sk.FindBone("head")->rotation, 2.5f, 1e-3);
  EXPECT_EQ(sk.FindSlot("eyes")->attachmentName, "EyesOpen");

  // A quarter of the way through JUMP tests three kinds of interpolation at once: the stepped
  // translate, the eased scale (about 1.146 on x) and the linear colour, which has gone from 1 to
  // 0.75 on its way to black.
  pose("JUMP", 0.25f);
  Bone& body = *sk.FindBone("body");
  EXPECT_FLOAT_EQ(body.y, 100);  // stepped: holds the first key (0) until 0.5
  EXPECT_NEAR(body.scaleX, 1 + (1 - std::cos(0.25f * 3.14159265f)) / 2, 1e-4);  // InOutSine
  EXPECT_NEAR(sk.FindSlot("body")->color.r, 0.75f, 1e-4);
  pose("JUMP", 0.75f);
  EXPECT_FLOAT_EQ(body.y, 120);  // setup 100 + halfway from 40 to 0
}

// The four numbers are the x and y of two control points between (0, 0) and (1, 1). Apply takes
// progress along x and gives y, so points on the diagonal must return their input.
TEST_F(SkeletonTest, BezierCurvesFollowTheirControlPoints) {
  Curve c;
  c.kind = Curve::Kind::Bezier;
  c.bezier = {0, 0, 1, 1};  // a straight line
  EXPECT_NEAR(c.Apply(0.3f), 0.3f, 1e-3);
  c.bezier = {0.42f, 0, 0.58f, 1};  // ease-in-out: slow ends, symmetric
  EXPECT_LT(c.Apply(0.2f), 0.2f);
  EXPECT_NEAR(c.Apply(0.5f), 0.5f, 1e-3);
  // The two control points mirror each other through (0.5, 0.5), so the values at 0.2 and 0.8 must
  // add up to one.
  EXPECT_NEAR(c.Apply(0.8f) + c.Apply(0.2f), 1.0f, 1e-3);
}

TEST_F(SkeletonTest, StateRaisesStartEventsCompleteAndEndInOrder) {
  auto data = Lolly();
  AnimationState state(data);
  // One list collects all four kinds of notification, so comparing it checks their order across
  // kinds and not just their number.
  std::vector<std::string> got;
  state.Start.Add([&](TrackEntry& e) { got.push_back("start " + e.Animation()->name); });
  state.Complete.Add([&](TrackEntry& e) { got.push_back("complete " + e.Animation()->name); });
  state.End.Add([&](TrackEntry& e) { got.push_back("end " + e.Animation()->name); });
  state.EventFired.Add(
      [&](TrackEntry&, const EventData& ev) { got.push_back("event " + ev.name); });

  auto entry = state.SetAnimation(0, "IDLE", true);
  ASSERT_TRUE(entry);
  EXPECT_FLOAT_EQ(entry->Animation()->Duration(), 2.0f);
  EXPECT_EQ(got, (std::vector<std::string>{"start IDLE"}));  // inside SetAnimation
  // Event a comes at 0.5, b at 1.5, the loop ends at 2.0 and a comes again at 2.5. Stopping at 2.7
  // keeps clear of these times, so rounding in the summed steps cannot change the list.
  for (int i = 0; i < 27; ++i) state.Update(0.1f);           // 2.7 s: one loop and a bit
  EXPECT_EQ(got, (std::vector<std::string>{"start IDLE", "event a", "event b", "complete IDLE",
                                           "event a"}));
  got.clear();
  // Replacing the entry ends the old one before the new one starts, both inside this call.
  state.SetAnimation(0, "JUMP", false);
  // Runs 1.5 s of a 1 s animation. The event placed exactly at the end must still fire, ahead of
  // the completion, and the extra half second must add nothing.
  for (int i = 0; i < 30; ++i) state.Update(0.05f);
  EXPECT_EQ(got, (std::vector<std::string>{"end IDLE", "start JUMP", "event land",
                                           "complete JUMP"}));  // a one-shot completes once
  got.clear();
  // A finished one-shot stays on its track, so it is still there to be ended here.
  state.ClearTracks();
  EXPECT_EQ(got, (std::vector<std::string>{"end JUMP"}));
  EXPECT_EQ(state.GetCurrent(0), nullptr);

  // A name the skeleton lacks: one error, the track left alone.
  state.SetAnimation(0, "IDLE", true);
  log.Clear();
  // The refused name returns null before touching the track: IDLE is still current afterwards.
  EXPECT_EQ(state.SetAnimation(0, "NOPE", true), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Skeleton 'Lolly': no animation 'NOPE'"));
  EXPECT_EQ(state.GetCurrent(0)->Animation()->name, "IDLE");
}

TEST_F(SkeletonTest, TimeScaleAndListenersThatReplaceTheAnimation) {
  auto data = Lolly();
  AnimationState state(data);
  int completes = 0;
  // Runs inside Update and replaces the very entry that is being reported, so Update must not go
  // on using the old entry as the current one after the listeners return.
  state.Complete.Add([&](TrackEntry&) {
    ++completes;
    state.SetAnimation(0, "IDLE", true);  // the follow-up loop, set from inside
  });
  state.SetAnimation(0, "JUMP", false);
  // A scale of zero freezes the track: even a 5 s update, far longer than JUMP, completes nothing.
  state.timeScale = 0;
  state.Update(5);
  EXPECT_EQ(completes, 0);
  state.timeScale = 2;
  // JUMP ends after 1.0 of the 1.2 s. The remaining 0.2 s is dropped and not handed to the IDLE
  // that the listener sets, hence a track time of zero.
  state.Update(0.6f);  // 1.2 s of animation
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(state.GetCurrent(0)->Animation()->name, "IDLE");
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0);  // the new entry did not inherit time
}

TEST_F(SkeletonTest, SkinsReplaceOnlyWhatTheyName) {
  Skeleton sk(Lolly());
  EXPECT_EQ(sk.FindSlot("body")->attachment->picture, "TestBody");
  // The outfit names only the body, so the coat replaces that one picture and the other slots fall
  // back to the "default" skin. The attachment changes at once, with no reset of the slots.
  EXPECT_TRUE(sk.SetSkin("_doctor"));
  EXPECT_EQ(sk.FindSlot("body")->attachment->picture, "TestCoat");
  EXPECT_EQ(sk.FindSlot("head")->attachment->picture, "TestHead");  // from the default skin
  // This skin exists but is empty in the fixture, so choosing it takes the coat off by falling
  // back for every slot.
  EXPECT_TRUE(sk.SetSkin("_default"));
  EXPECT_EQ(sk.FindSlot("body")->attachment->picture, "TestBody");
  log.Clear();
  // An unknown skin is refused with one error, and the skin chosen before stays in force.
  EXPECT_FALSE(sk.SetSkin("_astronaut"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(sk.SkinName(), "_default");
}

TEST_F(SkeletonTest, WorldAndUiRenderersDrawQuadsInSlotOrderAndAdvanceEachFrame) {
  auto* go = GameObject::Create("World lolly");
  auto* world = go->AddComponent<SkeletonAnimation>();
  world->setup.skeletonDataName = "Lolly";
  world->setup.startingAnimation = "IDLE";
  world->Initialize();
  ASSERT_TRUE(world->Valid());

  // The rect is only 10 by 10, far smaller than the figure; the corner checks below show that it
  // places the skeleton without scaling it.
  auto* rect = MakeRect("UI lolly", canvas->gameObject(), {0, 0}, {10, 10});
  auto* ui = rect->gameObject()->AddComponent<SkeletonGraphic>();
  ui->setup.skeletonDataName = "Lolly";
  ui->setup.initialSkinName = "_doctor";
  ui->Initialize();
  // The graphic's colour multiplies into the slot colours, which the eyes check below relies on.
  ui->SetColor(Color(1, 1, 1, 0.5f));

  Frames(1);
  EXPECT_EQ(Skeletons::Get().Count(), 2u);
  // The canvas (made first) draws before the world skeleton; each in slot order.
  EXPECT_EQ(QuadNames(),
            (std::vector<std::string>{"TestArm", "TestCoat", "TestHead", "TestEyesOpen", "TestArm",
                                      "TestBody", "TestHead", "TestEyesOpen"}));
  // The UI eyes: slot colour (#FF000080) times the graphic's half alpha.
  const auto& cmds = RenderSystem::Get().CurrentDrawList().commands;
  // Both skeletons draw this picture, so the search keeps the first match, which belongs to the
  // canvas because it is drawn first.
  const DrawCommand* uiEyes = nullptr;
  for (const DrawCommand& c : cmds) {
    if (c.texture && c.texture->Name() == "TestEyesOpen" && !uiEyes) uiEyes = &c;
  }
  ASSERT_TRUE(uiEyes);
  // Alpha is 0x80 / 255 halved, about 0.251; green stays at zero because the slot colour is pure
  // red.
  EXPECT_NEAR(uiEyes->color.a, 0.5f * 128 / 255.0f, 1e-4);
  EXPECT_NEAR(uiEyes->color.g, 0, 1e-6);
  // The UI skeleton is in canvas pixels with its origin at the pivot (screen centre): the body
  // stands on the origin, 100 wide.
  const DrawCommand* uiBody = nullptr;
  // Only the UI skeleton wears the coat, so its picture name alone identifies the quad.
  for (const DrawCommand& c : cmds) {
    if (c.texture && c.texture->Name() == "TestCoat") uiBody = &c;
  }
  ASSERT_TRUE(uiBody);
  // The coat is 110 by 210 with its pivot at the bottom centre, on a bone 100 above the origin.
  // Its left edge is at 960 - 55 = 905, its bottom at 640 and its top at 640 + 210 = 850.
  EXPECT_NEAR(uiBody->corners[0].x, 960 - 55, 1e-2);
  EXPECT_NEAR(uiBody->corners[0].y, 540 + 100, 1e-2);
  EXPECT_NEAR(uiBody->corners[2].y, 540 + 310, 1e-2);

  // Advanced in the Animate phase: after a second the head has turned.
  Seconds(1.0);
  // The head peaks at 10 degrees one second in and moves 10 degrees a second on either side, so
  // the half-degree tolerance absorbs the frame already run before this second.
  EXPECT_NEAR(world->Skeleton()->FindBone("head")->rotation, 10, 0.5);

  // Deactivated: neither advanced nor drawn.
  go->SetActive(false);
  // Read after the deactivation, so the frames that follow must leave it exactly as it is.
  const float t = world->AnimationState()->GetCurrent(0)->TrackTime();
  Frames(3);
  EXPECT_FLOAT_EQ(world->AnimationState()->GetCurrent(0)->TrackTime(), t);
  // The four quads left are those of the UI skeleton, which stays active.
  EXPECT_EQ(QuadCount(), 4u);
}

TEST_F(SkeletonTest, UiRendererRefreshShowsANewSkinAtOnce) {
  auto* rect = MakeRect("UI lolly", canvas->gameObject(), {0, 0}, {10, 10});
  auto* ui = rect->gameObject()->AddComponent<SkeletonGraphic>();
  ui->setup.skeletonDataName = "Lolly";
  ASSERT_TRUE(ui->Initialize());
  // No frame runs between the skin change and the check: the slots are put back to setup under the
  // new skin and the mesh is rebuilt by hand.
  ui->Skeleton()->SetSkin("_doctor");
  ui->Skeleton()->SetSlotsToSetupPose();
  ui->UpdateMesh();
  EXPECT_EQ(ui->Skeleton()->FindSlot("body")->attachment->picture, "TestCoat");
}

TEST_F(SkeletonTest, ExtendingFileMergesSkinsBonesAndAnimations) {
  // Bones merge by name and field, skins by slot and attachment, and animations by name, so the
  // file holds only its differences. The head bone changes y alone and keeps its parent from the
  // base.
  Resources::AddJson("skeletons/Kid", R"({
    "extends": "Lolly",
    "bones": [ { "name": "head", "y": 250 } ],
    "skins": { "default": { "head": { "head": { "picture": "TestCoat" } } } },
    "animations": { "WAVE": { "duration": 0.5 } }
  })");
  auto kid = SkeletonData::Load("Kid");
  ASSERT_TRUE(kid) << ::testing::PrintToString(log.Texts(LogLevel::Error));
  Skeleton sk(kid);
  EXPECT_FLOAT_EQ(sk.FindBone("head")->y, 250);
  EXPECT_FLOAT_EQ(sk.FindBone("head")->data->rotation, 0);  // the rest from the base
  EXPECT_EQ(sk.FindSlot("head")->attachment->picture, "TestCoat");
  EXPECT_EQ(sk.FindSlot("eyes")->attachment->picture, "TestEyesOpen");
  EXPECT_TRUE(kid->FindAnimation("IDLE"));
  EXPECT_TRUE(kid->FindAnimation("WAVE"));
  // Skins the extension does not mention come along from the base.
  sk.SetSkin("_doctor");
  EXPECT_EQ(sk.FindSlot("body")->attachment->picture, "TestCoat");
  // The base is a shared object, so merging into it directly would leak WAVE into every user of
  // Lolly.
  EXPECT_EQ(Lolly()->FindAnimation("WAVE"), nullptr);  // the base is untouched
}

// Each refused file gives exactly one error line that names the file and the place, and the
// renderer then draws nothing while the world goes on.
struct BadFile {
  // Also becomes the test's name, so labels must stay distinct once characters other than letters
  // and digits turn into underscores.
  const char* label;
  std::string text;    ///< the whole file
  const char* expect;  ///< part of the one error line
};

/// A file whose animation holds arrays nested `depth` levels deep.
std::string Nested(const char* head, int depth) {
  // `head` must open the object and end with a comma, since the animations follow straight on. A
  // depth of 2 gives "RUN": [[]], then two braces close the animations and the file.
  return std::string(head) + R"("animations": {"RUN": )" + std::string(depth, '[') +
         std::string(depth, ']') + "}}";
}

// Since a single error line is accepted, a row should hold one fault only. The rows that extend
// "Lolly" find it registered by SetUp, and the row with a missing base expects the error to name
// the base's file, not the one that asked for it.
const BadFile kBadFiles[] = {
    {"does not parse", R"({"bones": [ { "name": "root" } )", "Bad.json"},
    {"no root", R"({"bones": [], "skins": {"default": {}}})", "'skeletons/Bad.json': bones:"},
    {"missing parent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "zz"}],
      "skins": {"default": {}}})",
     "'skeletons/Bad.json': bones[1].parent: no earlier bone 'zz'"},
    {"slot on a missing bone", R"({"bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "arm"}], "skins": {"default": {}}})",
     "slots[0].bone: no bone 'arm'"},
    {"missing picture", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
      "skins": {"default": {"s": {"a": {"picture": "NoSuchPicture"}}}}})",
     "skins.default.s.a.picture: 'NoSuchPicture' is not a baked picture"},
    {"skin of a missing slot", R"({"bones": [{"name": "root"}],
      "skins": {"default": {"hat": {}}}})",
     "skins.default.hat: no slot 'hat'"},
    {"animation of a missing bone", R"({"bones": [{"name": "root"}], "skins": {"default": {}},
      "animations": {"RUN": {"bones": {"leg": {"rotate": [{"time": 0, "value": 1}]}}}}})",
     "animations.RUN.bones.leg: no bone 'leg'"},
    {"animation of a missing slot", R"({"bones": [{"name": "root"}], "skins": {"default": {}},
      "animations": {"RUN": {"slots": {"eyes": {"attachment": [{"time": 0}]}}}}})",
     "animations.RUN.slots.eyes: no slot 'eyes'"},
    {"keys out of order", R"({"bones": [{"name": "root"}], "skins": {"default": {}},
      "animations": {"RUN": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
     "animations.RUN.bones.root.rotate[1].time: keys must be in time order"},
    {"unknown curve", R"({"bones": [{"name": "root"}], "skins": {"default": {}},
      "animations": {"RUN": {"bones": {"root": {"rotate": [{"time": 0, "curve": "Wobbly"}]}}}}})",
     "rotate[0].curve: no curve named 'Wobbly'"},
    {"no default skin", R"({"bones": [{"name": "root"}], "skins": {}})",
     "skins: there is no 'default' skin"},
    {"bad colour", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
      "color": "red"}], "skins": {"default": {}}})",
     "slots[0].color: 'red' is not #RRGGBB(AA)"},
    {"extends a missing base", R"({"extends": "Nobody", "skins": {"default": {}}})",
     "'skeletons/Nobody.json': no such skeleton file"},
    {"extension with slots", R"({"extends": "Lolly", "slots": []})",
     "'skeletons/Bad.json': slots: a file that extends another keeps its slots"},
    {"extension of a missing bone", R"({"extends": "Lolly", "bones": [{"name": "tail", "y": 1}]})",
     "'skeletons/Bad.json': bones[0]: no bone 'tail' in 'Lolly'"},
};

// A file that extends a base, over a base that is damaged where the extension reaches.
struct BadExtension {
  const char* label;
  std::string base;  ///< skeletons/Base.json
  std::string text;  ///< skeletons/Bad.json, which extends it
  const char* expect;
};

// The damage sits in the base but shows only when the merge reaches it, so most rows expect the
// error to name the extending file and mention 'Base' as the place. The deeply nested row checks
// that a depth limit stops the load with an error, where unbounded recursion could exhaust the
// stack.
const BadExtension kBadExtensions[] = {
    {"skins that are a list", R"({"bones": [{"name": "root"}], "skins": []})",
     R"({"extends": "Base", "skins": {"x": {}}})",
     "'skeletons/Bad.json': skins: not an object in 'Base'"},
    {"a skin that is a list", R"({"bones": [{"name": "root"}], "skins": {"x": []}})",
     R"({"extends": "Base", "skins": {"x": {"s": {}}}})",
     "'skeletons/Bad.json': skins.x: the skin in 'Base' is not an object"},
    {"a slot that is a number", R"({"bones": [{"name": "root"}], "skins": {"x": {"s": 3}}})",
     R"({"extends": "Base", "skins": {"x": {"s": {}}}})",
     "'skeletons/Bad.json': skins.x.s: the slot in 'Base' is not an object"},
    {"animations that are a string", R"({"bones": [{"name": "root"}], "animations": "none"})",
     R"({"extends": "Base", "animations": {"RUN": {}}})",
     "'skeletons/Bad.json': animations: not an object in 'Base'"},
    {"bones that are an object", R"({"bones": {"name": "root"}})",
     R"({"extends": "Base", "bones": [{"name": "root", "x": 1}]})",
     "'skeletons/Bad.json': bones: not an array in 'Base'"},
    {"nested 100000 levels deep", Nested(R"({"bones": [{"name": "root"}], )", 100000),
     R"({"extends": "Base"})", "nested deeper than 128 levels"},
};

// Holds the shared check apart from the parameter types, so that two suites with different tables
// can both derive from it.
class SkeletonLoadErrorFixture : public SkeletonTest {
 protected:
  /// Loads "Bad" (over "Base" when given): refused, one error line, remembered.
  void ExpectRefusedOnce(const std::string& text, const std::string& base, const char* expect) {
    // Declared first so that it outlives both loads and the frames below.
    TestSupport::TempDir dir;
    std::filesystem::create_directories(dir / "skeletons");
    dir.Write("skeletons/Bad.json", text);
    // An empty base writes no file, so a name the text extends must then be registered already or
    // be missing on purpose.
    if (!base.empty()) dir.Write("skeletons/Base.json", base);
    Resources::AddSearchPath(dir.Path());
    // Drops earlier lines, so the count below covers this load alone.
    log.Clear();

    auto* go = GameObject::Create("Bad");
    auto* renderer = go->AddComponent<SkeletonAnimation>();
    renderer->setup.skeletonDataName = "Bad";
    renderer->setup.startingAnimation = "RUN";
    EXPECT_FALSE(renderer->Initialize());
    // The failure is remembered by name: asking again gives null without reading the file into a
    // second error.
    EXPECT_EQ(SkeletonData::Load("Bad"), nullptr);  // said once: no second line
    // The renderer stays active without a skeleton through these frames; errors are collected only
    // afterwards, so one raised while updating or drawing would break the count too.
    Frames(2);
    const auto errors = log.Texts(LogLevel::Error);
    // Stops here on a wrong count, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(expect), std::string::npos) << errors[0];
    EXPECT_EQ(renderer->AnimationState(), nullptr);
    EXPECT_EQ(QuadCount(), 0u);
  }
};

class SkeletonLoadErrorTest : public SkeletonLoadErrorFixture,
                              public ::testing::WithParamInterface<BadFile> {};
class SkeletonExtensionErrorTest : public SkeletonLoadErrorFixture,
                                   public ::testing::WithParamInterface<BadExtension> {};

// The base is written beside the extending file, so the loader finds both under the same search
// path.
TEST_P(SkeletonExtensionErrorTest, RefusedWithOneLineNamingFileAndPlace) {
  ExpectRefusedOnce(GetParam().text, GetParam().base, GetParam().expect);
}

TEST_P(SkeletonLoadErrorTest, RefusedWithOneLineNamingFileAndPlace) {
  ExpectRefusedOnce(GetParam().text, "", GetParam().expect);
}

// Googletest allows only letters, digits and underscores in these names, so the label "keys out of
// order" becomes keys_out_of_order.
INSTANTIATE_TEST_SUITE_P(Table, SkeletonLoadErrorTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param) {
                           std::string n = param.param.label;
                           // Works on the copy, in place; the cast to unsigned char matters
                           // because std::isalnum is undefined for negative values.
                           for (char& c : n)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

// Separate from the table above because the parameter type differs, though the naming rule is the
// same: "nested 100000 levels deep" becomes nested_100000_levels_deep.
INSTANTIATE_TEST_SUITE_P(Table, SkeletonExtensionErrorTest, ::testing::ValuesIn(kBadExtensions),
                         [](const auto& param) {
                           std::string n = param.param.label;
                           for (char& c : n)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

}  // namespace
