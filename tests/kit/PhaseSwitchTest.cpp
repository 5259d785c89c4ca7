// The kit's phase switch on a small canvas: a button under a full-screen mask. The mask's fade,
// the taps it takes, when `between` and `after` run, a second switch while one runs, no mask,
// and the switch or its mask going away midway. Taps go through the real input and raycast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Game::Scripts::Kit::PhaseSwitch;

namespace {

class PhaseSwitchTest : public TestSupport::ShellWorldTest {
 protected:
  void SetUp() override {
    ShellWorldTest::SetUp();
    auto* button = MakeImage("Button", Root(), {0, 0}, {300, 300})->gameObject();
    button->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
    mask = MakeImage("Mask", Root(), {0, 0}, {1920, 1080});
    mask->SetColor(Color(0, 0, 0, 1));
  }
  /// A switch over `withMask`, built as a template builds it: the mask is set before it wakes.
  void MakeSwitch(Image* withMask) {
    Instantiate(Template{"Game", [&](GameObject& root) {
                           phases = root.AddComponent<PhaseSwitch>();
                           phases->mask = withMask;
                         }});
  }
  /// Records `what` with the mask's alpha at that moment.
  std::function<void()> Note(std::string what) {
    return [this, what] {
      notes.push_back(what);
      alphas.push_back(mask ? mask->color().a : -1);
    };
  }
  void At(double t) { Seconds(start + t - Time::UnscaledNow()); }
  /// A tap on the button's centre; true when the button took it.
  bool TapButton() {
    const int before = clicks;
    Tap(Screen({0, 0}));
    return clicks == before + 1;
  }

  Image* mask = nullptr;
  PhaseSwitch* phases = nullptr;
  int clicks = 0;
  double start = 0;
  std::vector<std::string> notes;
  std::vector<float> alphas;
};

TEST_F(PhaseSwitchTest, TheMaskTakesTapsWhileItFadesInAndOutAndEachCallbackRunsOnceInItsPlace) {
  MakeSwitch(mask);
  Frames(1);
  EXPECT_EQ(mask->color().a, 0.0f);  // clear and not taking taps between switches
  EXPECT_EQ(HitAt(Screen({0, 0})), "Button");
  ASSERT_TRUE(TapButton());

  start = Time::UnscaledNow();
  phases->Switch(Note("between"), Note("after"));
  EXPECT_TRUE(phases->IsSwitching());
  EXPECT_EQ(HitAt(Screen({0, 0})), "Mask");
  EXPECT_FALSE(TapButton());  // at once, while the mask is still clear
  At(phases->fadeInSeconds - 0.05);
  EXPECT_TRUE(notes.empty());
  EXPECT_GT(mask->color().a, 0.5f);
  EXPECT_LT(mask->color().a, 1.0f);
  At(phases->fadeInSeconds + 0.05);
  ASSERT_EQ(notes, std::vector<std::string>{"between"});
  EXPECT_EQ(alphas[0], 1.0f);  // under the full mask
  EXPECT_FALSE(TapButton());   // while it holds

  const double end = phases->fadeInSeconds + phases->holdSeconds + phases->fadeOutSeconds;
  At(end - 0.1);
  EXPECT_FALSE(TapButton());  // while it fades out
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_TRUE(phases->IsSwitching());
  At(end + 0.05);
  ASSERT_EQ(notes, (std::vector<std::string>{"between", "after"}));
  EXPECT_EQ(alphas[1], 0.0f);
  EXPECT_FALSE(phases->IsSwitching());
  EXPECT_EQ(HitAt(Screen({0, 0})), "Button");
  EXPECT_TRUE(TapButton());
  Seconds(2);
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PhaseSwitchTest, ASecondSwitchWhileOneRunsIsRefusedAndLoggedAndOneAfterItIsTaken) {
  MakeSwitch(mask);
  phases->Switch(Note("between 1"), Note("after 1"));
  Seconds(0.2);
  phases->Switch(Note("between 2"), Note("after 2"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "PhaseSwitch: a switch was asked for while"));
  Seconds(2);
  EXPECT_EQ(notes, (std::vector<std::string>{"between 1", "after 1"}));
  phases->Switch(Note("between 3"), Note("after 3"));
  Seconds(2);
  EXPECT_EQ(notes, (std::vector<std::string>{"between 1", "after 1", "between 3", "after 3"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(PhaseSwitchTest, WithoutAMaskBothRunAtOnceInOrderAndItIsLogged) {
  Destroy(mask->gameObject());
  mask = nullptr;
  for (Image* withMask : {static_cast<Image*>(nullptr), MakeImage("Gone", Root(), {}, {})}) {
    SCOPED_TRACE(withMask ? "a mask destroyed since" : "no mask");
    notes.clear();
    log.Clear();
    MakeSwitch(withMask);
    if (withMask) {
      Destroy(withMask->gameObject());
      Frames(1);
    }
    phases->Switch(Note("between"), Note("after"));
    EXPECT_EQ(notes, (std::vector<std::string>{"between", "after"}));
    EXPECT_FALSE(phases->IsSwitching());
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "PhaseSwitch: no mask"));
    Seconds(2);
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_TRUE(TapButton());
  }
}

// The switch goes (its component or its object) at each step of the switch: what has not run
// yet never runs, and the mask it leaves behind is clear and lets taps through. The mask going
// instead stops nothing: the phases still change. Every tween killed (as a win does) cuts the
// switch short the same way, and the switch takes the next one.
enum class Gone { Switch, SwitchObject, Mask, AllTweens };
struct GoneCase {
  const char* name;
  Gone gone;
  double at;  // seconds into the switch (fade in 0.5, hold 0.3, fade out 0.5)
  std::vector<std::string> notes;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class PhaseSwitchGoneTest : public PhaseSwitchTest,
                            public ::testing::WithParamInterface<GoneCase> {};

TEST_P(PhaseSwitchGoneTest, WhatHasNotRunNeverRunsAndTapsGetThrough) {
  const GoneCase& c = GetParam();
  MakeSwitch(mask);
  start = Time::UnscaledNow();
  phases->Switch(Note("between"), Note("after"));
  At(c.at);
  switch (c.gone) {
    case Gone::Switch: Destroy(phases); break;
    case Gone::SwitchObject: Destroy(phases->gameObject()); break;
    case Gone::Mask:
      Destroy(mask->gameObject());
      mask = nullptr;
      break;
    case Gone::AllTweens: Tweens::KillAll(); break;
  }
  Frames(1);
  Seconds(3);
  EXPECT_EQ(notes, c.notes);
  if (mask) {
    EXPECT_EQ(mask->color().a, 0.0f);
    EXPECT_FALSE(mask->raycastTarget);
  }
  EXPECT_TRUE(TapButton());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  if (c.gone == Gone::AllTweens) {
    EXPECT_FALSE(phases->IsSwitching());
    phases->Switch(Note("again"));
    Seconds(0.6);
    EXPECT_EQ(notes.back(), "again");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhaseSwitchGoneTest,
    ::testing::Values(GoneCase{"SwitchWhileFadingIn", Gone::Switch, 0.2, {}},
                      GoneCase{"SwitchObjectWhileFadingIn", Gone::SwitchObject, 0.2, {}},
                      GoneCase{"SwitchUnderTheFullMask", Gone::Switch, 0.65, {"between"}},
                      GoneCase{"SwitchWhileFadingOut", Gone::Switch, 1.0, {"between"}},
                      GoneCase{"MaskWhileFadingIn", Gone::Mask, 0.2, {"between", "after"}},
                      GoneCase{"MaskUnderTheFullMask", Gone::Mask, 0.65, {"between", "after"}},
                      GoneCase{"AllTweensWhileFadingIn", Gone::AllTweens, 0.2, {}},
                      GoneCase{"AllTweensWhileFadingOut", Gone::AllTweens, 1.0, {"between"}}),
    [](const ::testing::TestParamInfo<GoneCase>& param) { return param.param.name; });

}  // namespace
