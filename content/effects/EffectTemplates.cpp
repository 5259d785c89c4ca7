/*
 * Builds the game's particle effects from short descriptions instead of stored assets. A table
 * pairs each effect name with a function that returns its parts, and registering stores one
 * builder per name. When a builder runs, it asks for the parts, puts the first on the template's
 * root and each further one on a child object, then adds a single ParticleObj to the root. The
 * systems are set not to play on awake, so a built effect stays still until it is played. The list
 * of names is read from the same table, so a new entry there is both registered and listed.
 */
#include "content/effects/EffectTemplates.h"

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UiParticleRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/ParticleObj.h"

namespace Content {

using Engine::Color;
using Engine::GameObject;
using Engine::ParticleShape;
using Engine::ParticleSystem;

namespace {

// The palette of docs/art.md.
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kSun = Color::Hex(0xFFD43B);
constexpr Color kSunLight = Color::Hex(0xFFE58A);
constexpr Color kTangerine = Color::Hex(0xFF9F1C);
constexpr Color kCherry = Color::Hex(0xFF5A5F);
constexpr Color kBubblegum = Color::Hex(0xFF8FB8);
constexpr Color kBerry = Color::Hex(0xA66CFF);
constexpr Color kOcean = Color::Hex(0x3FA7F5);
constexpr Color kOceanLight = Color::Hex(0x8ACBFF);
constexpr Color kSkyLight = Color::Hex(0xD4F1FF);
constexpr Color kLeaf = Color::Hex(0x5CCB5F);
constexpr Color kLeafLight = Color::Hex(0x9BEA6E);
constexpr Color kMintLight = Color::Hex(0xA5F0E2);

/// One system of an effect: a burst of `count` at the start of a short, single cycle.
struct Burst {
  // A view, not a copy: the text must outlive the Burst. The effects below pass string literals,
  // which last for the whole run.
  std::string_view picture;
  int count = 10;
  ParticleShape shape = ParticleShape::Circle;
  float radius = 20;     // Circle, Cone
  float coneAngle = 25;  // Cone
  Engine::MinMaxFloat speed{300, 600};
  Engine::MinMaxFloat size{40, 80};
  Engine::MinMaxFloat lifetime{0.6f, 0.9f};
  Engine::MinMaxFloat rotation{-180, 180};
  Engine::MinMaxColor color{kWhite};
  float pull = 0;     // gravity, in canvas units per second squared (negative floats up)
  bool popIn = true;  // grows in quickly, then shrinks away
  float burstAt = 0;  // seconds after the effect starts
  float rate = 0;     // particles per second besides the burst
  bool loop = false;
  // Length of the emitting cycle, not of the effect: particles live on for their own lifetime
  // after it ends.
  float duration = 0.1f;
};

/// Puts one particle system on `go`, drawn by its canvas.
void AddSystem(GameObject& go, const Burst& b) {
  // The object may already have a RectTransform, so one is added only when it is missing.
  auto* rt = go.GetComponent<Engine::RectTransform>();
  if (!rt) rt = go.AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta({0, 0});
  auto* ps = go.AddComponent<ParticleSystem>();
  ps->main.duration = b.duration;
  ps->main.loop = b.loop;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = b.lifetime;
  ps->main.startSpeed = b.speed;
  ps->main.startSize = b.size;
  ps->main.startRotation = b.rotation;
  ps->main.startColor = b.color;
  // The modifier counts multiples of 9.81, so the division lets a pull be written directly in
  // canvas units: 900 becomes about 91.7, and -120 about -12.2, which keeps its sign and so lifts
  // the particles.
  ps->main.gravityModifier = b.pull / 9.81f;
  ps->main.simulationSpace = Engine::ParticleSpace::Local;
  // Well above what the effects need: the largest burst is 16, and the densest stream, 80 a second
  // living at most 0.7 s, keeps about 56 alive. A faster or longer-lived stream has to stay under
  // this cap too.
  ps->main.maxParticles = 200;
  ps->emission.rateOverTime = b.rate;
  ps->emission.bursts.clear();
  // A count of 0 adds no burst at all, which leaves a system fed by its rate alone, as the water
  // spray is.
  if (b.count > 0) ps->emission.bursts.push_back({b.burstAt, b.count});
  ps->shape.type = b.shape;
  ps->shape.radius = b.radius;
  ps->shape.angle = b.coneAngle;
  if (b.popIn) {
    ps->sizeOverLifetime.enabled = true;
    // Pairs of life fraction and size factor. A particle of size 80 living 0.6 s starts at 24, is
    // full size after about 0.07 s, and has shrunk to nothing when it dies.
    ps->sizeOverLifetime.curve.keys = {{0.0f, 0.3f}, {0.12f, 1.0f}, {0.6f, 0.9f}, {1.0f, 0.0f}};
  }
  ps->colorOverLifetime.enabled = true;
  // White leaves the start colour as it is for the first 80% of the life; the fade takes the rest,
  // the last 0.2 s of a 1 s life.
  ps->colorOverLifetime.gradient.keys = {{0.0f, kWhite}, {0.8f, kWhite}, {1.0f, Color::Clear()}};
  const Engine::SpriteRef sprite = Engine::Sprites::Get(b.picture);
  ps->renderer.texture = sprite->texture();
  if (!sprite->Empty()) {
    // The sprite's region as texture coordinates (the whole picture for baked ones).
    const auto uvs = sprite->Uvs();
    // Corner 3 gives the origin and corner 1 the far end, stored as x, y, width, height: corners
    // (0.25, 0.5) and (0.5, 0.75) give {0.25, 0.5, 0.25, 0.25}.
    ps->renderer.uv = {uvs[3].x, uvs[3].y, uvs[1].x - uvs[3].x, uvs[1].y - uvs[3].y};
  }
  go.AddComponent<Engine::UiParticleRenderer>();
}

/// An effect: the root's system plus one child system per further part.
void BuildEffect(GameObject& root, const std::vector<Burst>& parts) {
  // The list must hold at least one part, since front() on an empty vector is undefined.
  AddSystem(root, parts.front());
  for (size_t i = 1; i < parts.size(); ++i) {
    GameObject* child =
        GameObject::Create(std::string(root.Name()) + " part " + std::to_string(i), &root);
    AddSystem(*child, parts[i]);
  }
  // Added once, on the root only, after every part's system is in place.
  root.AddComponent<Zenk::Effect::ParticleObj>();
}

/// A gold star burst with white twinkles: the everyday "well done".
std::vector<Burst> StarFx() {
  // The pull bends the burst into a fall: over a life of 0.75 s it drags a star down by about 253
  // units (half of 900 x 0.75 x 0.75).
  Burst stars{.picture = "FxStar",
              .count = 14,
              .speed = {650, 1000},
              .size = {56, 92},
              .lifetime = {0.55f, 0.75f},
              .color = {kSun, kTangerine},
              .pull = 900};
  Burst twinkles{.picture = "FxSparkle",
                 .count = 6,
                 .radius = 80,
                 .speed = {150, 350},
                 .size = {70, 110},
                 .lifetime = {0.45f, 0.6f},
                 .rotation = {0, 0},
                 .color = {kWhite, kSunLight}};
  return {stars, twinkles};
}

/// A ring of green and gold sparkles: "that is the one".
std::vector<Burst> CorrectFx() {
  // The narrow speed range is what keeps the ring together: after half a second the sparkles have
  // travelled between 300 and 350 units.
  Burst ring{.picture = "FxSparkle",
             .count = 12,
             .radius = 70,
             .speed = {600, 700},
             .size = {60, 90},
             .lifetime = {0.55f, 0.7f},
             .rotation = {0, 0},
             .color = {kLeafLight, kMintLight}};
  Burst stars{.picture = "FxStar",
              .count = 8,
              .speed = {600, 900},
              .size = {44, 70},
              .lifetime = {0.6f, 0.8f},
              .color = {kSun, kSunLight},
              .pull = 700};
  // A single particle with no radius and no speed stays at the centre, and equal range ends fix
  // its size and life. The pop-in curve swells it from 78 to 260 units in about 0.04 s.
  Burst flash{.picture = "FxDot",
              .count = 1,
              .radius = 0,
              .speed = {0, 0},
              .size = {260, 260},
              .lifetime = {0.3f, 0.3f},
              .color = {Color::Hex(0xFFFFFF, 0.8f)}};
  return {ring, stars, flash};
}

/// A confetti shower in the party colours with a few stars: the big finish.
std::vector<Burst> Complete() {
  // A system has one colour range, so each colour pair needs its own: five calls of 12 pieces make
  // 60. A piece thrown straight up at 1000 turns after about 0.9 s and lives at least 1.3 s, so it
  // is seen falling. Without the pop-in curve it keeps its size and only fades.
  auto confetti = [](Color a, Color b) {
    return Burst{.picture = "FxConfetti",
                 .count = 12,
                 .shape = ParticleShape::Cone,
                 .radius = 60,
                 .coneAngle = 50,
                 .speed = {1000, 1500},
                 .size = {38, 60},
                 .lifetime = {1.3f, 1.7f},
                 .color = {a, b},
                 .pull = 1100,
                 .popIn = false};
  };
  Burst stars{.picture = "FxStar",
              .count = 8,
              .shape = ParticleShape::Cone,
              .radius = 40,
              .coneAngle = 40,
              .speed = {900, 1300},
              .size = {56, 88},
              .lifetime = {1.2f, 1.5f},
              .color = {kSun, kSunLight},
              .pull = 1000};
  return {confetti(kCherry, kBubblegum), confetti(kSun, kTangerine),
          confetti(kOcean, kOceanLight), confetti(kLeaf, kLeafLight),
          confetti(kBerry, kBubblegum),  stars};
}

/// A handful of small white-gold stars: a coin or a note that is right.
std::vector<Burst> MiniStar() {
  Burst stars{.picture = "FxStar",
              .count = 10,
              .radius = 10,
              .speed = {600, 900},
              .size = {40, 64},
              .lifetime = {0.45f, 0.6f},
              .color = {kSunLight, kTangerine},
              .pull = 600};
  return {stars};
}

/// Small yellow stars and glitter: a star caught, a piece put in place.
std::vector<Burst> MiniYellowStar() {
  Burst stars{.picture = "FxStar",
              .count = 10,
              .radius = 10,
              .speed = {600, 900},
              .size = {44, 68},
              .lifetime = {0.5f, 0.65f},
              .color = {kSun, kSunLight},
              .pull = 700};
  Burst glitter{.picture = "FxDot",
                .count = 8,
                .radius = 20,
                .speed = {250, 500},
                .size = {14, 24},
                .lifetime = {0.4f, 0.6f},
                .color = {kWhite, kSunLight}};
  return {stars, glitter};
}

/// Big yellow stars, twinkles and a soft flash: a job picked.
std::vector<Burst> BigYellowStar() {
  Burst stars{.picture = "FxStar",
              .count = 16,
              .radius = 40,
              .speed = {750, 1150},
              .size = {90, 140},
              .lifetime = {0.75f, 1.0f},
              .color = {kSun, kTangerine},
              .pull = 700};
  Burst twinkles{.picture = "FxSparkle",
                 .count = 8,
                 .radius = 100,
                 .speed = {200, 420},
                 .size = {90, 140},
                 .lifetime = {0.5f, 0.75f},
                 .rotation = {0, 0},
                 .color = {kWhite, kSunLight}};
  Burst flash{.picture = "FxSparkle",
              .count = 1,
              .radius = 0,
              .speed = {0, 0},
              .size = {420, 420},
              .lifetime = {0.35f, 0.35f},
              .rotation = {0, 0},
              .color = {Color::Hex(0xFFFFFF, 0.9f)}};
  return {stars, twinkles, flash};
}

/// Soap bubbles drifting up from a popped diamond, with a few drops.
std::vector<Burst> BubblePop() {
  // The negative pull adds to the climb, up to about 130 units per second by the end of a 1.1 s
  // life.
  Burst bubbles{.picture = "FxBubble",
                .count = 12,
                .radius = 40,
                .speed = {400, 650},
                .size = {50, 96},
                .lifetime = {0.8f, 1.1f},
                .rotation = {0, 0},
                .color = {kWhite, kSkyLight},
                .pull = -120};
  Burst dots{.picture = "FxDot",
             .count = 10,
             .radius = 30,
             .speed = {400, 650},
             .size = {14, 24},
             .lifetime = {0.35f, 0.55f},
             .color = {kWhite, kOceanLight}};
  return {bubbles, dots};
}

/// A hose's water: drops thrown up along the object's +y in a narrow cone while it plays.
/// Loops until stopped; turn the object to aim it.
std::vector<Burst> WaterSpray() {
  // Emission comes from the rate alone, which keeps about 44 to 56 drops in the air. Aimed
  // straight up, the fastest and longest-lived drop climbs about 585 units before it vanishes, so
  // speed, life and pull together set the reach.
  Burst drops{.picture = "FxDrop",
              .count = 0,
              .shape = ParticleShape::Cone,
              .radius = 12,
              .coneAngle = 7,
              .speed = {950, 1150},
              .size = {26, 42},
              .lifetime = {0.55f, 0.7f},
              .rotation = {0, 0},
              .color = {kOcean, kOceanLight},
              .pull = 900,
              .popIn = false,
              .rate = 80,
              .loop = true,
              .duration = 1.0f};
  // Slower than the drops and in a wider cone under the same pull, so the mist falls short of
  // them, at about 445 units, and blurs the edges of the jet.
  Burst mist{.picture = "FxDot",
             .count = 0,
             .shape = ParticleShape::Cone,
             .radius = 20,
             .coneAngle = 14,
             .speed = {700, 950},
             .size = {12, 22},
             .lifetime = {0.5f, 0.7f},
             .color = {kOceanLight, kSkyLight},
             .pull = 900,
             .popIn = false,
             .rate = 50,
             .loop = true,
             .duration = 1.0f};
  return {drops, mist};
}

// Holds the function rather than its result, so the parts are made afresh for each build.
struct EffectDef {
  std::string name;
  std::function<std::vector<Burst>()> parts;
};

// Built on the first call and kept for the rest of the run, so callers may hold the reference, and
// use during start-up does not depend on the order in which source files are initialised.
const std::vector<EffectDef>& Effects() {
  static const std::vector<EffectDef> effects = {
      {"StarFx", StarFx},
      {"CorrectFx", CorrectFx},
      {"Complete", Complete},
      {"MiniStar", MiniStar},
      {"MiniYellowStar", MiniYellowStar},
      {"BigYellowStar", BigYellowStar},
      {"BubblePop", BubblePop},
      {"WaterSpray", WaterSpray},
  };
  return effects;
}

}  // namespace

const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const EffectDef& e : Effects()) out.push_back(e.name);
    return out;
  }();
  return names;
}

void RegisterEffectTemplates() {
  for (const EffectDef& e : Effects()) {
    // The builder keeps its own copy of the function instead of a reference to the loop's entry.
    // Pictures are looked up inside the builder, not while the parts are described.
    Engine::Resources::AddTemplate(
        e.name, [parts = e.parts](GameObject& root) { BuildEffect(root, parts()); });
  }
}

}  // namespace Content
