// Resources by name: object templates and JSON data assets (in memory and from directories).
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Templates --------------------------------------------------------------------------------

// Remembers, in Awake, what the builder had set and whether the rest of the tree was there.
class Configured : public Behaviour {
 public:
  int speed = 0;  // set by the builder
  // Tells two failures apart: -1 means Awake never ran, while 0 means it ran before the builder
  // had set speed. No builder here uses either value.
  int speedInAwake = -1;
  bool wheelThereInAwake = false;
  // A count rather than a flag, so that a second Awake shows up as 2.
  int awakes = 0;

 protected:
  void Awake() override {
    ++awakes;
    speedInAwake = speed;
    // Searches from the component's own object downwards, so the tests read the result only on the
    // car's root, which has the wheel below it.
    wheelThereInAwake = gameObject()->FindDescendant("wheel") != nullptr;
  }
};

// Registers the "Car" template before each test and counts how often its builder runs. The tests
// tell loading, building and waking apart by reading that count together with what each Configured
// recorded in Awake.
class TemplateTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, so without this call the set-up of WorldTest would not
    // run. It comes first because the template is registered on top of it.
    WorldTest::SetUp();
    // The builder receives a root that already exists and only fills it in; it never names it. It
    // captures the fixture by pointer for the counter, so it must not run after the fixture is
    // gone.
    Resources::AddTemplate("Car", [this](GameObject& root) {
      ++builds;
      // Position, rotation and scale all differ from a plain default, so
      // UnderAParentTheCopyKeepsItsLocalValues can see whether any of them was lost.
      root.transform()->SetLocalPosition({1, 2, 3});
      root.transform()->SetLocalEulerAngles({0, 0, 30});
      root.transform()->SetLocalScale({2, 2, 2});
      auto* car = root.AddComponent<Configured>();  // its Awake must wait for the whole tree
      // Created after the car's component on purpose: had Awake run inside AddComponent, this
      // object would not exist yet and wheelThereInAwake would stay false.
      GameObject* wheel = GameObject::Create("wheel", &root);
      wheel->transform()->SetLocalPosition({0.5f, 0, 0});
      auto* spinner = wheel->AddComponent<Configured>();
      car->speed = 7;  // fields set after AddComponent are still seen by Awake
      spinner->speed = 3;
    });
  }

  // Starts at 0 for each test because gtest constructs a new fixture object every time.
  int builds = 0;
};

// Looks a template up without using it: a known name gives the same handle each time, while an
// unknown, wrongly cased or empty name gives null.
TEST_F(TemplateTest, LoadTemplateByName) {
  const TemplateRef car = Resources::LoadTemplate("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name, "Car");
  EXPECT_EQ(Resources::LoadTemplate("Car"), car) << "one template per name";
  EXPECT_EQ(Resources::LoadTemplate("Bus"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("car"), nullptr) << "names are exact";
  EXPECT_EQ(Resources::LoadTemplate(""), nullptr);
  EXPECT_EQ(builds, 0) << "loading a template builds nothing";
}

// Follows one build through both levels of the tree. The recorded speeds, 7 for the car and 3 for
// the wheel, show that each Awake ran after its own fields were assigned.
TEST_F(TemplateTest, BuilderFieldsAreSetBeforeAwake) {
  GameObject* car = Instantiate(*Resources::LoadTemplate("Car"));
  ASSERT_NE(car, nullptr);
  auto* body = car->GetComponent<Configured>();
  GameObject* wheel = car->FindDescendant("wheel");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(wheel, nullptr);
  auto* spinner = wheel->GetComponent<Configured>();

  EXPECT_EQ(body->awakes, 1);
  EXPECT_EQ(body->speedInAwake, 7);
  EXPECT_TRUE(body->wheelThereInAwake) << "the whole tree is built before any Awake";
  EXPECT_EQ(spinner->awakes, 1);
  EXPECT_EQ(spinner->speedInAwake, 3);
  EXPECT_TRUE(car->IsLive());
  EXPECT_TRUE(car->ActiveInHierarchy());
}

// Nests one build in another. The inner tree must stay asleep until the outermost builder has
// returned, so the outer builder can still adjust it.
TEST_F(TemplateTest, ATemplateBuiltInsideAnotherWakesOnceWithTheOuterTree) {
  Resources::AddTemplate("Garage", [](GameObject& root) {
    GameObject* car = Instantiate(*Resources::LoadTemplate("Car"), &root);
    EXPECT_EQ(car->GetComponent<Configured>()->awakes, 0) << "still being built";
    // The Car builder has already finished and set 7 here. Seeing 9 in Awake therefore proves that
    // waking waited for the Garage builder, not just for the inner one.
    car->GetComponent<Configured>()->speed = 9;
  });
  GameObject* garage = Instantiate(*Resources::LoadTemplate("Garage"));
  // The nested root is found under its template's name, "Car", since neither builder names it.
  auto* body = garage->FindDescendant("Car")->GetComponent<Configured>();
  EXPECT_EQ(body->awakes, 1);
  EXPECT_EQ(body->speedInAwake, 9);
}

TEST_F(TemplateTest, EveryInstantiateBuildsAFreshTree) {
  const TemplateRef tpl = Resources::LoadTemplate("Car");
  GameObject* a = Instantiate(*tpl);
  GameObject* b = Instantiate(*tpl);
  EXPECT_EQ(builds, 2);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->Name(), "Car");
  EXPECT_EQ(b->Name(), "Car");
  EXPECT_EQ(a->Parent(), nullptr);
  // With no parent passed, a copy becomes a root object of the active scene.
  EXPECT_EQ(a->GetScene(), &SceneManager::ActiveScene());
  EXPECT_EQ(b->GetScene(), &SceneManager::ActiveScene());

  GameObject* wheelA = a->FindDescendant("wheel");
  GameObject* wheelB = b->FindDescendant("wheel");
  ASSERT_NE(wheelA, nullptr);
  ASSERT_NE(wheelB, nullptr);
  EXPECT_NE(wheelA, wheelB);
  EXPECT_EQ(wheelA->Parent(), a);
  EXPECT_EQ(wheelB->Parent(), b);

  // Changing one copy leaves the other and later copies as the builder made them.
  a->GetComponent<Configured>()->speed = 100;
  wheelA->transform()->SetLocalPosition({9, 9, 9});
  EXPECT_EQ(b->GetComponent<Configured>()->speed, 7);
  EXPECT_EQ(wheelB->transform()->LocalPosition(), Vec3(0.5f, 0, 0));

  // The template outlives its copies.
  Destroy(a);
  Destroy(b);
  Frames(1);
  GameObject* c = Instantiate(*tpl);
  // The handle taken before the first build still works after both copies were destroyed. The
  // speed is 7 again, not the 100 written into the first copy.
  EXPECT_EQ(c->GetComponent<Configured>()->speedInAwake, 7);
  EXPECT_EQ(builds, 3);
}

// Instantiating under a parent must not adjust the copy's local transform to cancel the parent's;
// the world position changes instead.
TEST_F(TemplateTest, UnderAParentTheCopyKeepsItsLocalValues) {
  GameObject* road = GameObject::Create("road");
  road->transform()->SetLocalPosition({10, 0, 0});
  road->transform()->SetLocalEulerAngles({0, 90, 0});
  // Scaling x alone makes the order of scale and rotation visible in the world position checked
  // below.
  road->transform()->SetLocalScale({3, 1, 1});

  GameObject* car = Instantiate(*Resources::LoadTemplate("Car"), road);
  ASSERT_EQ(car->Parent(), road);
  // Only direct children count: the wheel belongs to the car, not to the road.
  EXPECT_EQ(road->ChildCount(), 1u);
  EXPECT_EQ(car->transform()->LocalPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(car->transform()->LocalEulerAngles().z, 30.0f, 1e-3f);
  EXPECT_EQ(car->transform()->LocalScale(), Vec3(2, 2, 2));

  // And so lands where the parent puts it: a turn of 90 about y maps (3, 2, 3) to (3, 2, -3).
  const Vec3 world = car->transform()->Position();
  // The parent's scale applies first, (1, 2, 3) to (3, 2, 3), then the turn, then the offset: 3 +
  // 10 = 13. Turning before scaling would give (3, 2, -1), then (9, 2, -1), and x would be 19.
  EXPECT_NEAR(world.x, 13.0f, 1e-4f);
  EXPECT_NEAR(world.y, 2.0f, 1e-4f);
  EXPECT_NEAR(world.z, -3.0f, 1e-4f);
  EXPECT_EQ(car->GetComponent<Configured>()->awakes, 1);
}

// Adding under a name already in use swaps the builder. The counter stays at 0 because the old one
// never runs.
TEST_F(TemplateTest, ReplacingATemplateKeepsNothingOfTheOld) {
  Resources::AddTemplate("Car", [](GameObject& root) { GameObject::Create("trailer", &root); });
  GameObject* car = Instantiate(*Resources::LoadTemplate("Car"));
  EXPECT_EQ(builds, 0);
  EXPECT_NE(car->FindDescendant("trailer"), nullptr);
  EXPECT_EQ(car->FindDescendant("wheel"), nullptr);
}

// An exception from a builder must not reach the caller of Instantiate. The caller still gets an
// object, and a single error carries both the template's name and the exception's text.
TEST_F(TemplateTest, ABuilderThatThrowsIsLoggedByName) {
  Resources::AddTemplate("Broken", [](GameObject& root) {
    GameObject::Create("half", &root);
    throw std::runtime_error("no wheels left");
  });
  GameObject* broken = Instantiate(*Resources::LoadTemplate("Broken"));
  EXPECT_NE(broken, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'Broken'"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "no wheels left"));
  Frames(1);  // the game goes on
}

// Data assets ----------------------------------------------------------------------------

struct LoadSettings {
  std::string scene;
  float delay = 0;
  std::vector<std::string> preload;
};

// The JSON library finds this overload through the namespace of LoadSettings, so it has to stay
// beside the struct. at() throws when a key is missing, which makes scene and delay required.
void from_json(const Json& j, LoadSettings& s) {
  j.at("scene").get_to(s.scene);
  j.at("delay").get_to(s.delay);
  // Optional: an absent key gives an empty list, but a present value of the wrong type still
  // throws.
  s.preload = j.value("preload", std::vector<std::string>{});
}

struct SceneOnly {
  std::string scene;
};

// Reads one key and ignores the rest, so the text written for LoadSettings also fits this type.
void from_json(const Json& j, SceneOnly& s) { j.at("scene").get_to(s.scene); }

// Also serves as a file name once WriteAsset has added the extension, so it must remain valid as
// one.
constexpr const char* kName = "Load scene settings";
constexpr const char* kGood = R"({"scene": "Gameplay", "delay": 0.5, "preload": ["a", "b"]})";

// Provides two separate directories, so a test can put the same asset name in both and see which
// is picked. Neither is a search path until the test adds it.
class DataAssetTest : public TestSupport::WorldTest {
 protected:
  /// Writes `<name>.json` into `dir`.
  static void WriteAsset(const TestSupport::TempDir& dir, const std::string& name,
                         std::string_view text) {
    // Assets are loaded by bare name but stored with the extension; FindFile, by contrast, is
    // given the full file name.
    dir.Write(name + ".json", text);
  }

  TestSupport::TempDir dir_;
  TestSupport::TempDir otherDir_;
};

TEST_F(DataAssetTest, LoadsFromTextAndKeepsOneCopy) {
  Resources::AddJson(kName, kGood);
  LoadSettings* settings = Resources::Load<LoadSettings>(kName);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->scene, "Gameplay");
  EXPECT_EQ(settings->delay, 0.5f);
  EXPECT_EQ(settings->preload, (std::vector<std::string>{"a", "b"}));
  // Loading again as the same type returns the same pointer, not an equal copy.
  EXPECT_EQ(Resources::Load<LoadSettings>(kName), settings);

  const Json* json = Resources::LoadJson(kName);
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->at("scene"), "Gameplay");
  EXPECT_EQ(Resources::LoadJson(kName), json);

  // The same asset read as another type is a separate copy of its own.
  SceneOnly* other = Resources::Load<SceneOnly>(kName);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->scene, "Gameplay");
  EXPECT_EQ(Resources::Load<LoadSettings>(kName), settings);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(DataAssetTest, LoadsFromSearchPathsInTheOrderAdded) {
  WriteAsset(dir_, kName, kGood);
  WriteAsset(otherDir_, kName, R"({"scene": "MENU", "delay": 1})");
  WriteAsset(otherDir_, "Only here", R"({"scene": "Start", "delay": 2})");
  Resources::AddSearchPath(dir_.Path());
  Resources::AddSearchPath(otherDir_.Path());

  LoadSettings* settings = Resources::Load<LoadSettings>(kName);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->scene, "Gameplay") << "the first directory wins";
  EXPECT_EQ(Resources::Load<LoadSettings>(kName), settings);

  LoadSettings* onlyHere = Resources::Load<LoadSettings>("Only here");
  ASSERT_NE(onlyHere, nullptr);
  EXPECT_EQ(onlyHere->scene, "Start");
  EXPECT_EQ(onlyHere->delay, 2.0f);

  // Text given in code wins over files.
  Resources::AddJson("Only here", R"({"scene": "SelectSkin", "delay": 3})");
  // This name was already loaded from its file as "Start", so the new text has to displace the
  // loaded copy as well as outrank the file.
  ASSERT_NE(Resources::Load<LoadSettings>("Only here"), nullptr);
  EXPECT_EQ(Resources::Load<LoadSettings>("Only here")->scene, "SelectSkin");
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(DataAssetTest, FindFileSearchesInOrderAndNeverLeavesTheSearchPaths) {
  WriteAsset(dir_, "first", "{}");
  WriteAsset(otherDir_, "first", "{}");
  WriteAsset(otherDir_, "second", "{}");
  Resources::AddSearchPath(dir_.Path());
  Resources::AddSearchPath(otherDir_.Path());
  EXPECT_EQ(Resources::FindFile("first.json"), dir_.Path() / "first.json");
  EXPECT_EQ(Resources::FindFile("second.json"), otherDir_.Path() / "second.json");
  EXPECT_EQ(Resources::FindFile("missing.json"), std::nullopt);
  // The last path begins inside a search directory but climbs out: into a, back up, then one level
  // above. Refusal looks just like a missing file, an empty optional.
  for (const char* refused : {"", "/etc/passwd", "../first.json", "a/../../first.json"}) {
    EXPECT_EQ(Resources::FindFile(refused), std::nullopt) << refused;
  }
}

// Adding text again under a loaded name makes later loads return a new object, for typed and raw
// JSON alike, without touching the one handed out earlier.
TEST_F(DataAssetTest, NewTextReplacesWhatWasLoaded) {
  Resources::AddJson(kName, kGood);
  LoadSettings* old = Resources::Load<LoadSettings>(kName);
  ASSERT_NE(old, nullptr);
  Resources::AddJson(kName, R"({"scene": "MENU", "delay": 4})");
  LoadSettings* settings = Resources::Load<LoadSettings>(kName);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->scene, "MENU");
  EXPECT_EQ(old->scene, "Gameplay") << "a pointer handed out before stays readable";
  EXPECT_EQ(Resources::LoadJson(kName)->at("delay"), 4);
}

TEST_F(DataAssetTest, MalformedAssetIsLoggedOnceAndGivesNull) {
  // Ends where the value of delay should begin, so parsing itself fails, before any conversion to
  // a type.
  const char* const broken = R"({"scene": "Gameplay", "delay": )";
  struct Source {
    const char* what;
    bool file;
  };
  for (const Source source : {Source{"in memory", false}, Source{"in a file", true}}) {
    SCOPED_TRACE(source.what);
    // Each pass needs its own name: text added in code wins over files, so a shared name would
    // make the second pass read the first one's text.
    const std::string name = std::string("Broken settings ") + source.what;
    if (source.file) {
      WriteAsset(dir_, name, broken);
      Resources::AddSearchPath(dir_.Path());
    } else {
      Resources::AddJson(name, broken);
    }
    log.Clear();

    EXPECT_EQ(Resources::Load<LoadSettings>(name), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'" + name + "'"));
    if (source.file) {
      // With several search directories possible, the name alone would not say which file is
      // broken, so the message must hold the full path too.
      EXPECT_TRUE(log.HasSubstring(LogLevel::Error, (dir_ / (name + ".json")).string()));
    }

    EXPECT_EQ(Resources::Load<LoadSettings>(name), nullptr);
    EXPECT_EQ(Resources::LoadJson(name), nullptr);
    // Still one after three attempts, including the raw LoadJson: the failure belongs to the
    // asset, not to the type asked for.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "logged once, not on every try";
  }
}

TEST_F(DataAssetTest, AssetThatDoesNotFitTheTypeGivesNull) {
  const char* const texts[] = {
      R"({"scene": 5, "delay": 1})",         // a number where a string goes
      R"({"delay": 1})",                     // a field missing
      R"({"scene": "MENU", "delay": "x"})",  // a string where a number goes
      R"(["scene", "MENU"])",                // not an object at all
  };
  // Numbers the names "Misfit 0" to "Misfit 3", so no text meets a failure remembered for another.
  // The first name is used again after the loop.
  int n = 0;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string name = "Misfit " + std::to_string(n++);
    Resources::AddJson(name, text);
    log.Clear();
    // Parsing succeeds and only the conversion to LoadSettings fails, so the raw JSON stays
    // available while the typed load gives null.
    EXPECT_NE(Resources::LoadJson(name), nullptr) << "it is valid JSON";
    EXPECT_EQ(Resources::Load<LoadSettings>(name), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'" + name + "'"));
    EXPECT_EQ(Resources::Load<LoadSettings>(name), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not on every try";
  }

  // A fitting text for the same name loads.
  Resources::AddJson("Misfit 0", kGood);
  // This name failed as LoadSettings in the loop, so loading it now shows that new text also
  // clears a remembered failure.
  ASSERT_NE(Resources::Load<LoadSettings>("Misfit 0"), nullptr);
  EXPECT_EQ(Resources::Load<LoadSettings>("Misfit 0")->scene, "Gameplay");
}

struct Counts {
  int count = 0;
  unsigned size = 0;
  float scale = 1;
};

// Each field is its own fallback, so an absent key keeps the initializer and a case can exercise a
// single field.
void from_json(const Json& j, Counts& c) {
  c.count = j.value("count", c.count);
  c.size = j.value("size", c.size);
  c.scale = j.value("scale", c.scale);
}

// A number is read only into a field whose type holds it: out of range it is refused (the asset
// does not fit), never wrapped, made infinite or converted with undefined behaviour.
TEST_F(DataAssetTest, NumbersOutOfTheirFieldsRangeDoNotFit) {
  // Cases sit right at the limits: 2147483647 fits an int and one more does not; 4294967295 is the
  // largest 32-bit unsigned. A float ends near 3.403e38, so 3.4e38 fits and -3.5e38 does not.
  // 1e-50 is too small for a float but still counts as fitting.
  const struct {
    const char* text;
    bool fits;
  } cases[] = {
      // Found by the data asset fuzzer: this into the teacher game's maxScore was undefined.
      {R"({"count": 18446744073709551615.0})", false},
      {R"({"count": 1e300})", false},
      {R"({"count": 3e9})", false},
      {R"({"count": 2147483648})", false},
      {R"({"count": -2147483649})", false},
      {R"({"size": -1})", false},
      {R"({"size": 4294967296})", false},
      {R"({"scale": 1e39})", false},
      {R"({"scale": -3.5e38})", false},
      {R"({"count": 2147483647, "size": 4294967295, "scale": 3.4e38})", true},
      {R"({"count": -2147483648, "size": 0, "scale": 1e-50})", true},
      {R"({"count": 2.75})", true},  // a fraction in range reads as its whole part
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string name = "Counts " + std::to_string(n++);
    Resources::AddJson(name, c.text);
    log.Clear();
    EXPECT_EQ(Resources::Load<Counts>(name) != nullptr, c.fits);
    EXPECT_EQ(log.Count(LogLevel::Error), c.fits ? 0u : 1u);
    if (!c.fits) {
      // Checks the reason as well as the refusal, so a misfit of another kind cannot pass for a
      // range error.
      EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "out of the range"));
    }
  }
}

// A miss is treated unlike a broken asset: nothing is logged, and nothing is kept that would hide
// a file created later.
TEST_F(DataAssetTest, MissingAssetGivesNullQuietlyAndIsNotRemembered) {
  Resources::AddSearchPath(dir_.Path());
  EXPECT_EQ(Resources::Load<LoadSettings>(kName), nullptr);
  EXPECT_EQ(Resources::LoadJson(kName), nullptr);
  EXPECT_EQ(Resources::Load<LoadSettings>("nothing by this name"), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "the caller decides what a missing asset means";

  // A file that appears later is found.
  WriteAsset(dir_, kName, kGood);
  // The same call gave null above. The search path was added while the directory was still empty,
  // so files must be looked up at load time, not listed when the path is added.
  LoadSettings* settings = Resources::Load<LoadSettings>(kName);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->scene, "Gameplay");
}

}  // namespace
