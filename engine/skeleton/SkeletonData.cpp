/*
 * Reads skeleton JSON files into SkeletonData and answers lookups by name. Load asks a cache held
 * by the World, LoadMerged follows the chain of extended files and lays each one over its base
 * through MergeOver, and Parse checks the merged result. Parse builds bones, slots, skins and
 * animations in that order, because the later parts refer to bones and slots by index. The readers
 * report a problem by throwing DataError with its place in the file; Parse turns it into an error
 * text and Load into a log line.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprites.h"

namespace Engine {

namespace {

// Thrown inside the reader with the place and what is wrong; never leaves this file.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The message starts with the place, as in "bones[2].x: not a number"; the callers further out add
// the file name. It does not return, so code after a call may rely on the check having passed.
[[noreturn]] void Fail(const std::string& place, const std::string& what) {
  throw DataError(place + ": " + what);
}

float Number(const Json& obj, const char* key, float fallback, const std::string& place) {
  auto it = obj.find(key);
  // An explicit null counts as missing. A file that extends another can therefore write null over
  // a bone's field to get the default back in place of the base's value.
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_number()) Fail(place + "." + key, "not a number");
  const float v = it->get<float>();
  // The test follows the narrowing to float, so a number that fits a double but not a float, such
  // as 1e300, is refused as well.
  if (!std::isfinite(v)) Fail(place + "." + key, "not a finite number");
  return v;
}

std::string String(const Json& obj, const char* key, const std::string& place, bool required) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    // Being required concerns a missing or null field; an empty string counts as present and is
    // returned.
    if (required) Fail(place, fmt::format("'{}' is missing", key));
    return {};
  }
  if (!it->is_string()) Fail(place + "." + key, "not a string");
  return it->get<std::string>();
}

const Json& JsonObject(const Json& parent, const char* key, const std::string& place) {
  static const Json kEmpty = Json::object();
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return kEmpty;
  if (!it->is_object()) Fail(place.empty() ? key : place + "." + key, "not an object");
  return *it;
}

const Json& Array(const Json& parent, const char* key, const std::string& place) {
  static const Json kEmpty = Json::array();
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return kEmpty;
  // At the top level the place is empty, and the key then stands alone without a leading dot.
  if (!it->is_array()) Fail(place.empty() ? key : place + "." + key, "not an array");
  return *it;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color ParseColor(const Json& obj, const char* key, const std::string& place) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return Color::White();
  const std::string where = place + "." + key;
  if (!it->is_string()) Fail(where, "not a colour string");
  const std::string s = it->get<std::string>();
  // The length is 7 without alpha and 9 with it, counting the '#'. Checking it first keeps the
  // digit reads below inside the string.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
    Fail(where, "'" + s + "' is not #RRGGBB(AA)");
  // Alpha starts at 1 and keeps that value when the string has three pairs.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) Fail(where, "'" + s + "' is not #RRGGBB(AA)");
    // For "#FF8000" the second pair is '8' and '0', so 8 * 16 + 0 = 128 and the green share is
    // about 0.502.
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

const std::map<std::string, Ease, std::less<>>& EaseNames() {
  // Names match by exact case. "Linear" is found here as an ease, while the lower-case "linear"
  // and "stepped" are handled by ParseCurve before it looks in this table.
  static const std::map<std::string, Ease, std::less<>> names = {
      {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
      {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
      {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
      {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
      {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
      {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
      {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
      {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
      {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce},
  };
  return names;
}

Curve ParseCurve(const Json& key, const std::string& place) {
  Curve curve;
  auto it = key.find("curve");
  // A key without a curve gets the same default Curve as one that names "linear".
  if (it == key.end() || it->is_null()) return curve;
  const std::string where = place + ".curve";
  if (it->is_string()) {
    const std::string name = it->get<std::string>();
    if (name == "linear") return curve;
    if (name == "stepped") {
      curve.kind = Curve::Kind::Stepped;
      return curve;
    }
    auto e = EaseNames().find(name);
    if (e == EaseNames().end()) Fail(where, "no curve named '" + name + "'");
    curve.kind = Curve::Kind::Eased;
    curve.ease = e->second;
    return curve;
  }
  if (it->is_array() && it->size() == 4) {
    for (size_t i = 0; i < 4; ++i) {
      if (!(*it)[i].is_number()) Fail(where, "a bezier is four numbers");
      curve.bezier[i] = (*it)[i].get<float>();
    }
    // With both x controls in [0, 1] the curve's x does not run backwards, which the bisection in
    // Curve::Apply relies on. The y controls are free, so a curve may overshoot its end values.
    if (curve.bezier[0] < 0 || curve.bezier[0] > 1 || curve.bezier[2] < 0 || curve.bezier[2] > 1) {
      Fail(where, "bezier x values must lie in [0, 1]");
    }
    curve.kind = Curve::Kind::Bezier;
    return curve;
  }
  Fail(where, "a curve is a name or four numbers");
}

// Returns the key's time after comparing it with the key before, which the caller passes in. Equal
// times are accepted, and a missing time is 0, so it fails once an earlier key lies above 0.
// KeyAt's binary search in the animation code depends on this order.
float KeyTime(const Json& key, const std::string& place, float previous) {
  if (!key.is_object()) Fail(place, "a key is an object");
  const float t = Number(key, "time", 0, place);
  if (t < 0) Fail(place + ".time", "negative");
  if (t < previous) Fail(place + ".time", "keys must be in time order");
  return t;
}

// What the picture manifest says, and pictures made in code.
struct PictureBook {
  // Picture sizes by name, as the manifest gives them.
  std::unordered_map<std::string, Vec2> sizes;
  PictureBook() {
    const Json* manifest = Resources::LoadJson("pictures");
    // Without a usable manifest the map stays empty, and Size then knows just the pictures that
    // Sprites has.
    if (!manifest || !manifest->is_object()) return;
    auto it = manifest->find("pictures");
    if (it == manifest->end() || !it->is_array()) return;
    for (const Json& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) continue;
      // The 0 stands in for a missing width or height; one of the wrong type throws a Json
      // exception, which Parse catches.
      sizes[p["name"].get<std::string>()] = Vec2(p.value("width", 0.0f), p.value("height", 0.0f));
    }
  }
  // Asks the manifest first, so a picture listed there needs no sprite to give its size. No value
  // means the picture is unknown, while a size of zero means it is known but its sprite is empty.
  std::optional<Vec2> Size(const std::string& name) const {
    if (auto it = sizes.find(name); it != sizes.end()) return it->second;
    if (Sprites::Has(name)) {
      SpriteRef sprite = Sprites::Get(name);
      if (!sprite->Empty()) return sprite->rect().Size();
      return Vec2(0);
    }
    return std::nullopt;
  }
};

AttachmentData ParseAttachment(const std::string& name, const Json& a, const std::string& place,
                               const PictureBook& pictures) {
  if (!a.is_object()) Fail(place, "an attachment is an object");
  AttachmentData out;
  out.name = name;
  out.picture = String(a, "picture", place, true);
  std::optional<Vec2> size = pictures.Size(out.picture);
  // An unknown picture is refused here, before its size is used and before the sprite is fetched
  // below.
  if (!size) Fail(place + ".picture", "'" + out.picture + "' is not a baked picture");
  // The picture's own size is the default; the file may stretch either side by itself.
  const float w = Number(a, "width", size->x, place);
  const float h = Number(a, "height", size->y, place);
  Vec2 pivot(0.5f);
  if (auto it = a.find("pivot"); it != a.end() && !it->is_null()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
      Fail(place + ".pivot", "a pivot is two numbers");
    }
    pivot = Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
  }
  const float x = Number(a, "x", 0, place), y = Number(a, "y", 0, place);
  const float rot = Number(a, "rotation", 0, place) * kDegToRad;
  const float sx = Number(a, "scaleX", 1, place), sy = Number(a, "scaleY", 1, place);
  out.color = ParseColor(a, "color", place);
  const float c = std::cos(rot), s = std::sin(rot);
  // The pivot is a share of the size and lands on the local origin: for 40 by 20 with a pivot of
  // (0.5, 0.5), lo is (-20, -10) and hi is (20, 10).
  const Vec2 lo = -pivot * Vec2(w, h);
  const Vec2 hi = lo + Vec2(w, h);
  const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) {
    // Scale comes first, then rotation, then the offset; another order would skew or shift the
    // picture. With a rotation of 90 degrees, scale 1 and an offset of (5, 0), the corner (20,
    // -10) ends at about (15, 20).
    const Vec2 p = local[i] * Vec2(sx, sy);
    out.corners[i] = Vec2(x + c * p.x - s * p.y, y + s * p.x + c * p.y);
  }
  out.sprite = Sprites::Get(out.picture);
  out.uvs = out.sprite->Uvs();
  return out;
}

// Overlays a file that extends another onto the merged base; checks what may be overridden.
void MergeOver(Json& base, const Json& derived, const std::string& baseName) {
  // Slots stay those of the base, so a skin or timeline in the derived file has to name slots that
  // the base defines.
  if (derived.contains("slots")) Fail("slots", "a file that extends another keeps its slots");
  for (const auto& [key, value] : derived.items()) {
    // The keys "extends" and "skeleton" are accepted but not copied, so the merged result keeps
    // whatever the base has under them.
    if (key != "bones" && key != "skins" && key != "animations" && key != "extends" &&
        key != "skeleton") {
      Fail(key, "not a field of a skeleton file");
    }
  }
  // The base's own fields are checked here too: the base file is read whole later, but only
  // after the overlay, which must not trip over them first.
  auto baseField = [&base, &baseName](const char* key, bool array) -> Json& {
    // Indexing creates a null for a missing key, which then becomes an empty container. A derived
    // file can thus add skins or animations to a base that has none.
    Json& field = base[key];
    if (field.is_null()) field = array ? Json::array() : Json::object();
    if (array ? !field.is_array() : !field.is_object()) {
      Fail(key, fmt::format("not an {} in '{}'", array ? "array" : "object", baseName));
    }
    return field;
  };
  const Json& bones = Array(derived, "bones", "");
  for (size_t i = 0; i < bones.size(); ++i) {
    Json& baseBones = baseField("bones", true);
    const std::string place = fmt::format("bones[{}]", i);
    if (!bones[i].is_object()) Fail(place, "a bone is an object");
    const std::string name = String(bones[i], "name", place, true);
    // Even a null parent is refused: the order of the base's bones was laid out for its own
    // parents, and Parse needs each parent before its children.
    if (bones[i].contains("parent")) Fail(place + ".parent", "the parent comes from the base");
    auto it = std::find_if(baseBones.begin(), baseBones.end(), [&](const Json& b) {
      return b.is_object() && b.value("name", std::string()) == name;
    });
    if (it == baseBones.end()) Fail(place, fmt::format("no bone '{}' in '{}'", name, baseName));
    // Bones merge field by field. An override with just "length" leaves the base's position,
    // rotation and scale as they were.
    for (const auto& [key, value] : bones[i].items()) (*it)[key] = value;
  }
  const Json& skins = JsonObject(derived, "skins", "");
  for (const auto& [skinName, skin] : skins.items()) {
    if (!skin.is_object()) Fail("skins." + skinName, "a skin is an object");
    // A skin name that the base lacks starts out as an empty object, so a derived file may bring
    // skins of its own.
    Json& baseSkin = baseField("skins", false)[skinName];
    if (baseSkin.is_null()) baseSkin = Json::object();
    if (!baseSkin.is_object()) {
      Fail("skins." + skinName, fmt::format("the skin in '{}' is not an object", baseName));
    }
    for (const auto& [slotName, slot] : skin.items()) {
      const std::string place = "skins." + skinName + "." + slotName;
      if (!slot.is_object()) Fail(place, "not an object");
      Json& baseSlot = baseSkin[slotName];
      if (baseSlot.is_null()) baseSlot = Json::object();
      if (!baseSlot.is_object()) {
        Fail(place, fmt::format("the slot in '{}' is not an object", baseName));
      }
      // Skins merge down to single attachments. One with the same name is replaced whole, so its
      // old offset or scale does not carry over, while the slot's other attachments stay.
      for (const auto& [attName, att] : slot.items()) baseSlot[attName] = att;
    }
  }
  const Json& animations = JsonObject(derived, "animations", "");
  for (const auto& [animName, anim] : animations.items()) {
    // An animation is replaced whole under its name; its timelines are not mixed with those of the
    // base.
    baseField("animations", false)[animName] = anim;
  }
}

class SkeletonDataCache : public Service {
 public:
  explicit SkeletonDataCache(World&) {}
  // A null value marks a name whose load failed. It is kept so that later requests neither read
  // the file nor log the error again.
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
};

std::string AssetName(std::string_view name) { return fmt::format("skeletons/{}", name); }

// The merged JSON of a skeleton and its bases; throws DataError naming the file.
Json LoadMerged(std::string_view name, int depth) {
  const std::string asset = AssetName(name);
  const std::string file = asset + ".json";
  // The requested file has depth 0, so up to eight bases may follow it. A file that extends
  // itself, directly or through others, is stopped at depth 9 and does not recurse without end.
  if (depth > 8) throw DataError(fmt::format("'{}': extends too deep (a loop?)", file));
  const Json* json = Resources::LoadJson(asset);
  if (!json) {
    // A malformed file has had its one line from Resources; say nothing more.
    if (Resources::FindFile(file)) throw DataError("");
    throw DataError(fmt::format("'{}': no such skeleton file", file));
  }
  if (!json->is_object()) throw DataError(fmt::format("'{}': (top): not an object", file));
  try {
    auto ext = json->find("extends");
    // This returns a copy, which MergeOver can then change without touching the document that
    // Resources handed out.
    if (ext == json->end() || ext->is_null()) return *json;
    if (!ext->is_string()) Fail("extends", "not a string");
    const std::string baseName = ext->get<std::string>();
    // The base is complete, with its own bases merged in, before this file goes over it. If A
    // extends B and B extends C, the order is C, then B, then A, so the file nearest to the
    // request wins.
    Json merged = LoadMerged(baseName, depth + 1);
    MergeOver(merged, *json, baseName);
    return merged;
  } catch (const DataError& e) {
    // A text that starts with a quote already names the file it came from, and an empty one means
    // the error has been logged. Both pass through unchanged, so an error deep in the chain is not
    // blamed on each file above it.
    if (std::string_view(e.what()).starts_with("'") || !*e.what()) throw;
    throw DataError(fmt::format("'{}': {}", file, e.what()));
  }
}

}  // namespace

float Curve::Apply(float t) const {
  switch (kind) {
    case Kind::Linear: return t;
    // A share of 0 keeps the value of the key at the start of the span until the next key takes
    // over.
    case Kind::Stepped: return 0;
    case Kind::Eased: return Easing::Evaluate(ease, t);
    case Kind::Bezier: {
      // Find the curve parameter whose x is t (x grows monotonically for x controls in
      // [0, 1]), then read its y.
      const float x1 = bezier[0], y1 = bezier[1], x2 = bezier[2], y2 = bezier[3];
      // One coordinate of a cubic bezier whose end points are 0 and 1: the term of the first point
      // vanishes and that of the last is s * s * s.
      auto bez = [](float a, float b, float s) {
        const float u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
      };
      float lo = 0, hi = 1, s = t;
      // Each round halves the interval, so twenty leave s within about a millionth. The count is
      // fixed, so the cost is the same for every curve.
      for (int i = 0; i < 20; ++i) {
        s = 0.5f * (lo + hi);
        if (bez(x1, x2, s) < t)
          lo = s;
        else
          hi = s;
      }
      return bez(y1, y2, s);
    }
  }
  return t;
}

// Null covers both a slot out of range and a name this skin lacks; Skeleton::SetAttachment takes
// it as the sign to try the default skin.
const AttachmentData* SkinData::Find(int slot, std::string_view attachment) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  for (const AttachmentData& a : slots[static_cast<size_t>(slot)]) {
    if (a.name == attachment) return &a;
  }
  return nullptr;
}

// Parse calls this while bones_ is still being filled, so it then sees the bones read so far. That
// is how it finds duplicates and refuses a parent that comes later.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into skins_, so whoever keeps it must also keep the data alive, as Skeleton
// does with its shared pointer.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
  for (const SkinData& s : skins_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Track entries keep this pointer without owning it; the AnimationState that made them holds the
// data.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const Animation& a : animations_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view name) {
  auto& cache = World::Get().GetService<SkeletonDataCache>();
  // A hit may be null, for a name that failed before, so callers must test the result.
  if (auto it = cache.loaded.find(name); it != cache.loaded.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  try {
    Json merged = LoadMerged(name, 0);
    std::string error;
    data = Parse(std::string(name), merged, error);
    if (!data) {
      Log::Error(fmt::format("Skeleton '{}.json': {}", AssetName(name), error));
    }
  } catch (const DataError& e) {
    // An empty text means the malformed file has been reported already.
    if (*e.what()) Log::Error(fmt::format("Skeleton {}", e.what()));
  } catch (...) {
    // Whatever else a damaged file leads to is said once, and remembered like the rest.
    Log::Error(fmt::format("Skeleton '{}.json': {}", AssetName(name), CurrentExceptionText()));
  }
  // This comes after the handlers so that failures are stored as well as successes.
  cache.loaded.emplace(std::string(name), data);
  return data;
}

// Builds the data from merged JSON, or returns null with the reason in `error`. Nothing half built
// gets out, since the object is returned after the last check. The error text holds the place but
// not the file, which Load adds.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string name, const Json& json,
                                                  std::string& error) {
  auto data = std::make_shared<SkeletonData>();
  data->name_ = std::move(name);
  try {
    if (!json.is_object()) Fail("(top)", "not an object");
    // Bones.
    const Json& bones = Array(json, "bones", "");
    if (bones.empty()) Fail("bones", "a skeleton needs a root bone");
    for (size_t i = 0; i < bones.size(); ++i) {
      const std::string place = fmt::format("bones[{}]", i);
      const Json& b = bones[i];
      if (!b.is_object()) Fail(place, "a bone is an object");
      BoneData bone;
      bone.name = String(b, "name", place, true);
      // The check runs before the bone is added, so it cannot match itself.
      if (data->FindBone(bone.name) >= 0) Fail(place, "a second bone '" + bone.name + "'");
      const std::string parent = String(b, "parent", place, false);
      if (i == 0 && !parent.empty()) Fail(place + ".parent", "the first bone is the root");
      if (i > 0) {
        if (parent.empty()) Fail(place, "only the first bone may have no parent");
        // The search covers earlier bones alone, so parents get lower indices than their children.
        // Skeleton::UpdateWorldTransform depends on that, and it rules out loops and a bone that
        // is its own parent.
        bone.parent = data->FindBone(parent);
        if (bone.parent < 0) Fail(place + ".parent", "no earlier bone '" + parent + "'");
      }
      bone.x = Number(b, "x", 0, place);
      bone.y = Number(b, "y", 0, place);
      bone.rotation = Number(b, "rotation", 0, place);
      bone.scaleX = Number(b, "scaleX", 1, place);
      bone.scaleY = Number(b, "scaleY", 1, place);
      bone.length = Number(b, "length", 0, place);
      data->bones_.push_back(std::move(bone));
    }
    // Slots.
    const Json& slots = Array(json, "slots", "");
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::string place = fmt::format("slots[{}]", i);
      const Json& s = slots[i];
      if (!s.is_object()) Fail(place, "a slot is an object");
      SlotData slot;
      slot.name = String(s, "name", place, true);
      if (data->FindSlot(slot.name) >= 0) Fail(place, "a second slot '" + slot.name + "'");
      const std::string bone = String(s, "bone", place, true);
      // The name becomes an index here, and skeletons built from this data use the same index for
      // their own bones.
      slot.bone = data->FindBone(bone);
      if (slot.bone < 0) Fail(place + ".bone", "no bone '" + bone + "'");
      slot.attachment = String(s, "attachment", place, false);
      slot.color = ParseColor(s, "color", place);
      data->slots_.push_back(std::move(slot));
    }
    // Skins: "default" first, the others in the file's order.
    const Json& skins = JsonObject(json, "skins", "");
    if (!skins.contains("default")) Fail("skins", "there is no 'default' skin");
    // Built once and shared by the skins below, so the manifest is read a single time for each
    // Parse.
    const PictureBook pictures;
    auto readSkin = [&](const std::string& skinName, const Json& skin) {
      const std::string place = "skins." + skinName;
      if (!skin.is_object()) Fail(place, "a skin is an object");
      SkinData out;
      out.name = skinName;
      // There is one list for each slot, in the order of slots_, so SkinData::Find can index by
      // slot number. Slots that the skin does not mention keep an empty list.
      out.slots.resize(data->slots_.size());
      for (const auto& [slotName, atts] : skin.items()) {
        const int slot = data->FindSlot(slotName);
        if (slot < 0) Fail(place + "." + slotName, "no slot '" + slotName + "'");
        if (!atts.is_object()) Fail(place + "." + slotName, "not an object");
        for (const auto& [attName, att] : atts.items()) {
          out.slots[static_cast<size_t>(slot)].push_back(
              ParseAttachment(attName, att, place + "." + slotName + "." + attName, pictures));
        }
      }
      data->skins_.push_back(std::move(out));
    };
    readSkin("default", skins["default"]);
    for (const auto& [skinName, skin] : skins.items()) {
      if (skinName != "default") readSkin(skinName, skin);
    }
    // A setup attachment or an attachment key that no skin has shows nothing: a slot that
    // only some characters fill (a tail) is named in the shared body and drawn by them alone.
    // Animations.
    const Json& animations = JsonObject(json, "animations", "");
    for (const auto& [animName, a] : animations.items()) {
      const std::string place = "animations." + animName;
      if (!a.is_object()) Fail(place, "an animation is an object");
      Animation anim;
      anim.name = animName;
      // Collects the latest time of any key or event, which becomes the duration unless the file
      // states one.
      float latest = 0;
      for (const auto& [boneName, timelines] : JsonObject(a, "bones", place).items()) {
        const std::string bplace = place + ".bones." + boneName;
        const int bone = data->FindBone(boneName);
        if (bone < 0) Fail(bplace, "no bone '" + boneName + "'");
        if (!timelines.is_object()) Fail(bplace, "not an object");
        for (const auto& [kindName, keys] : timelines.items()) {
          const std::string tplace = bplace + "." + kindName;
          BoneTimeline tl;
          tl.bone = bone;
          if (kindName == "rotate")
            tl.kind = BoneTimeline::Kind::Rotate;
          else if (kindName == "translate")
            tl.kind = BoneTimeline::Kind::Translate;
          else if (kindName == "scale")
            tl.kind = BoneTimeline::Kind::Scale;
          else
            Fail(tplace, "not a bone timeline (rotate, translate, scale)");
          // Sample reads the first and last key without asking whether there is one, so an empty
          // timeline must not get through.
          if (!keys.is_array() || keys.empty()) Fail(tplace, "keys are a non-empty array");
          // A missing x or y has to mean no change: 1 for scale, which Apply multiplies, and 0 for
          // translation, which it adds.
          const float fallback = tl.kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
          float previous = 0;
          for (size_t k = 0; k < keys.size(); ++k) {
            const std::string kplace = fmt::format("{}[{}]", tplace, k);
            Key2 key;
            key.time = previous = KeyTime(keys[k], kplace, previous);
            if (tl.kind == BoneTimeline::Kind::Rotate) {
              // Rotation uses x alone and leaves y at its default; Apply reads just x for this
              // kind.
              key.value.x = Number(keys[k], "value", 0, kplace);
            } else {
              key.value = Vec2(Number(keys[k], "x", fallback, kplace),
                               Number(keys[k], "y", fallback, kplace));
            }
            key.curve = ParseCurve(keys[k], kplace);
            tl.keys.push_back(key);
          }
          latest = std::max(latest, previous);
          anim.bones.push_back(std::move(tl));
        }
      }
      for (const auto& [slotName, timelines] : JsonObject(a, "slots", place).items()) {
        const std::string splace = place + ".slots." + slotName;
        const int slot = data->FindSlot(slotName);
        if (slot < 0) Fail(splace, "no slot '" + slotName + "'");
        if (!timelines.is_object()) Fail(splace, "not an object");
        for (const auto& [kindName, keys] : timelines.items()) {
          const std::string tplace = splace + "." + kindName;
          if (!keys.is_array() || keys.empty()) Fail(tplace, "keys are a non-empty array");
          float previous = 0;
          // Attachment keys carry no curve: a name cannot be blended, so it switches at the time
          // of its key.
          if (kindName == "attachment") {
            SlotAttachmentTimeline tl;
            tl.slot = slot;
            for (size_t k = 0; k < keys.size(); ++k) {
              const std::string kplace = fmt::format("{}[{}]", tplace, k);
              AttachmentKey key;
              key.time = previous = KeyTime(keys[k], kplace, previous);
              // The name is optional. A key without one stores an empty name, which makes the slot
              // show nothing from then on.
              key.name = String(keys[k], "name", kplace, false);
              tl.keys.push_back(std::move(key));
            }
            anim.attachments.push_back(std::move(tl));
          } else if (kindName == "color") {
            SlotColorTimeline tl;
            tl.slot = slot;
            for (size_t k = 0; k < keys.size(); ++k) {
              const std::string kplace = fmt::format("{}[{}]", tplace, k);
              ColorKey key;
              key.time = previous = KeyTime(keys[k], kplace, previous);
              // A key without a colour means white, not the slot's setup colour, since Apply
              // writes the sampled colour as it is.
              key.color = ParseColor(keys[k], "color", kplace);
              key.curve = ParseCurve(keys[k], kplace);
              tl.keys.push_back(key);
            }
            anim.colors.push_back(std::move(tl));
          } else {
            Fail(tplace, "not a slot timeline (attachment, color)");
          }
          latest = std::max(latest, previous);
        }
      }
      const Json& events = Array(a, "events", place);
      float previous = 0;
      for (size_t k = 0; k < events.size(); ++k) {
        const std::string kplace = fmt::format("{}.events[{}]", place, k);
        EventData ev;
        // Events follow the same rule of time order as keys, and several may share one time;
        // RaiseEvents then fires them in the file's order.
        ev.time = previous = KeyTime(events[k], kplace, previous);
        ev.name = String(events[k], "name", kplace, true);
        anim.events.push_back(std::move(ev));
      }
      latest = std::max(latest, previous);
      // If the last key is at 0.8 and the last event at 1.2, the default is 1.2. A stated duration
      // wins even when it is shorter, and a looping animation then wraps before its later keys.
      anim.duration = Number(a, "duration", latest, place);
      if (anim.duration < 0) Fail(place + ".duration", "negative");
      data->animations_.push_back(std::move(anim));
    }
  } catch (const DataError& e) {
    error = e.what();
    return nullptr;
  } catch (const Json::exception& e) {
    // Conversions made without a type check of their own, such as the picture sizes, throw the
    // library's exception, which is reported here in the same way.
    error = std::string("(data): ") + e.what();
    return nullptr;
  }
  return data;
}

}  // namespace Engine
