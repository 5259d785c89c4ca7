#include "engine/render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct PictureEntry {
  std::string file;
  int width = 0, height = 0;
};

/// A picture decoded on a worker, waiting for the main thread.
struct Decoded {
  std::string name;
  std::uint64_t ticket = 0;
  std::optional<DecodedImage> image;  // shrunk when asked to and worth it
  int width = 0, height = 0;          // the picture's own size, as decoded
  AlphaMask mask;                     // of the picture at its own size
  std::string error;
  size_t PixelCount() const { return image ? image->rgba.size() / 4 : 0; }
};

/// Background threads that decode picture files, first asked first done. Only the queues are
/// shared with them; textures and sprites stay on the main thread.
class DecodeWorkers {
 public:
  DecodeWorkers(std::shared_ptr<ImageDecoder> decoder, int count) : decoder_(std::move(decoder)) {
    for (int i = 0; i < count; ++i) {
      threads_.emplace_back([this](std::stop_token stop) { Run(stop); });
    }
  }
  ~DecodeWorkers() {
    for (auto& t : threads_) t.request_stop();
    wake_.notify_all();
    threads_.clear();  // joins
  }
  DecodeWorkers(const DecodeWorkers&) = delete;
  DecodeWorkers& operator=(const DecodeWorkers&) = delete;

  void Submit(std::string name, std::filesystem::path path, std::uint64_t ticket, float shrink) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back({std::move(name), std::move(path), ticket, shrink});
      ++unfinished_;
    }
    wake_.notify_one();
  }
  /// Blocks until every picture submitted so far is decoded.
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
  }
  /// Takes the finished pictures, in the order they finished.
  void Collect(std::deque<Decoded>& into) {
    std::lock_guard lock(mutex_);
    while (!done_.empty()) {
      into.push_back(std::move(done_.front()));
      done_.pop_front();
    }
  }

 private:
  struct Job {
    std::string name;
    std::filesystem::path path;
    std::uint64_t ticket = 0;
    float shrink = 1;  // the size to keep, as a fraction of the picture's own
  };

  void Run(std::stop_token stop) {
    while (true) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
        if (stop.stop_requested()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Decoded out;
      out.name = std::move(job.name);
      out.ticket = job.ticket;
      try {
        out.image = decoder_->Decode(job.path, out.error);
        if (out.image) {
          out.width = out.image->width;
          out.height = out.image->height;
          out.mask = AlphaMask::Of(out.image->rgba, out.image->width, out.image->height);
          Shrink(*out.image, job.shrink);
        }
      } catch (...) {
        out.image.reset();
        out.error = CurrentExceptionText();
      }
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(out));
      if (--unfinished_ == 0) idle_.notify_all();
    }
  }

  /// Replaces a large picture by its copy at `fraction` of its size (the mask stays the
  /// picture's own).
  void Shrink(DecodedImage& image, float fraction) {
    if (!(fraction < Sprites::kShrinkBelow) ||
        static_cast<size_t>(image.width) * static_cast<size_t>(image.height) <
            Sprites::kShrinkFromPixels) {
      return;
    }
    const int w =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(image.width) * fraction)));
    const int h =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(image.height) * fraction)));
    if (w >= image.width || h >= image.height) return;
    std::optional<DecodedImage> small = decoder_->Shrink(image, w, h);
    if (small && small->width == w && small->height == h &&
        small->rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
      image = std::move(*small);
    }
  }

  std::shared_ptr<ImageDecoder> decoder_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  size_t unfinished_ = 0;
  std::deque<Job> jobs_;
  std::deque<Decoded> done_;
  std::vector<std::jthread> threads_;  // last: stopped and joined first
};

}  // namespace

/// One picture's sprite and where its pixels are.
struct PictureSlot {
  enum class State {
    Fixed,     ///< made in code, a placeholder, or without pixels: never dropped
    Ready,     ///< pixels (or their GPU copy) in
    Pending,   ///< being decoded on a worker
    Unloaded,  ///< dropped; decoded again when asked for
  };
  SpriteRef sprite;
  State state = State::Fixed;
  std::filesystem::path path;
  std::string file;
  std::uint64_t ticket = 0;     // of the decode under way; a late result of an older one is dropped
  std::uint64_t lastShown = 0;  // when something last held it (Get, or a sweep that found it used)
};

struct SpriteRegistry : Service {
  explicit SpriteRegistry(World& world) {
    world.AddSystem(
        Phase::Render, [this] { Frame(); }, SystemOrder::kDrawList - 1);
  }
  ~SpriteRegistry() override { workers.reset(); }

  void Frame();
  void HandOver(PictureSlot& slot, Decoded& done);
  void Sweep(size_t keepBytes);

  std::map<std::string, PictureSlot, std::less<>> sprites;
  std::map<std::string, PictureEntry, std::less<>> manifest;
  bool manifestRead = false;
  std::shared_ptr<ImageDecoder> decoder;
  std::unique_ptr<DecodeWorkers> workers;
  std::deque<Decoded> decoded;  // collected, not handed over yet
  size_t pending = 0;
  std::uint64_t nextTicket = 1;
  std::uint64_t sceneSeen = 0;
  std::uint64_t clock = 0;  // counts Gets and sweeps, for lastShown
  bool sweepDue = false;
  std::vector<TextureRef> warmUp;   // preloaded pictures for the next draw list to upload
  float shrinkReferenceHeight = 0;  // 0: pictures kept at their own size
  size_t keepBytes = Sprites::kKeptPicturesBytes;
};

namespace {

constexpr const char* kStandsIn = "a plain placeholder stands in";

SpriteRegistry& Registry() { return World::Get().GetService<SpriteRegistry>(); }

void ReadManifest(SpriteRegistry& reg) {
  reg.manifestRead = true;
  const Json* json = Resources::LoadJson("pictures");
  if (!json) return;  // a missing manifest is named in each picture's error
  if (!json->is_object() || !json->contains("pictures") || !(*json)["pictures"].is_array()) {
    Log::Error("pictures.json has no \"pictures\" list; no picture can be loaded");
    return;
  }
  for (const Json& item : (*json)["pictures"]) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        !item.contains("file") || !item["file"].is_string()) {
      Log::Error(fmt::format("pictures.json: an entry without a name or file is skipped: {}",
                             item.dump()));
      continue;
    }
    // A size is a whole number of pixels; one that is not is no size at all.
    auto size = [&item](const char* key) -> std::optional<int> {
      if (!item.contains(key)) return 0;
      const Json& v = item[key];
      if (!NumberFits<int>(v) || v.get<double>() < 0 ||
          v.get<double>() != std::floor(v.get<double>())) {
        return std::nullopt;
      }
      return v.get<int>();
    };
    const std::optional<int> width = size("width"), height = size("height");
    if (!width || !height) {
      Log::Error(
          fmt::format("pictures.json: the entry of '{}' has a width or height that is not "
                      "a whole number of pixels; it is skipped",
                      item["name"].get<std::string>()));
      continue;
    }
    PictureEntry entry;
    entry.file = item["file"].get<std::string>();
    entry.width = *width;
    entry.height = *height;
    reg.manifest[item["name"].get<std::string>()] = std::move(entry);
  }
}

// The size of a stand-in whose picture's own size is unknown (not in the manifest): about a
// button's.
constexpr int kPlaceholderSide = 200;
constexpr int kMaxPlaceholderSide = 8192;
// A stand-in's texture is at most this many texels on its long side, whatever size it shows at.
constexpr int kPlaceholderTexels = 64;

// A light grey panel with a darker border, `w` x `h` RGBA pixels.
std::vector<std::uint8_t> PanelPixels(int tw, int th) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
  const int border = std::max(1, std::min(tw, th) / 16);
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) {
      const bool edge = x < border || y < border || x >= tw - border || y >= th - border;
      std::uint8_t* px = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(tw) + x) * 4];
      px[0] = px[1] = px[2] = edge ? 150 : 215;
      px[3] = 255;
    }
  }
  return rgba;
}

// A plain stand-in for a picture that cannot be had: the grey panel, of the picture's size when
// the manifest knows it. It keeps its object's size and hit area, so a button whose picture is
// gone can still be seen and pressed. Its texture is small (a sprite of it spreads each texel
// over many pixels), so even a manifest of huge damaged sizes costs little. Without a decoder
// (headless) it has no pixels, like every other picture there.
SpriteRef PlaceholderSprite(const SpriteRegistry& reg, std::string_view name, int width,
                            int height) {
  const bool known =
      width > 0 && height > 0 && width <= kMaxPlaceholderSide && height <= kMaxPlaceholderSide;
  const float w = static_cast<float>(known ? width : kPlaceholderSide);
  const float h = static_cast<float>(known ? height : kPlaceholderSide);
  const float texels = std::min(static_cast<float>(kPlaceholderTexels), std::max(w, h));
  const float scale = texels / std::max(w, h);  // texels per picture pixel
  const Vec2 region(w * scale, h * scale);
  const int tw = std::max(1, static_cast<int>(std::ceil(region.x)));
  const int th = std::max(1, static_cast<int>(std::ceil(region.y)));
  std::vector<std::uint8_t> rgba;
  if (reg.decoder) rgba = PanelPixels(tw, th);
  SpriteDef def;
  def.name = std::string(name);
  def.texture = std::make_shared<Texture>(std::string(name), tw, th, std::move(rgba));
  def.rect = Rect{0, 0, region.x, region.y};
  def.pixelsPerUnit = 100.0f * scale;  // so it measures w x h picture pixels, as the picture
  def.placeholder = true;
  return std::make_shared<const Sprite>(std::move(def));
}

/// Checks a decoder's answer; on failure says why in `error` and drops it.
void CheckDecoded(std::optional<DecodedImage>& image, std::string& error) {
  if (image && (image->width <= 0 || image->height <= 0 ||
                image->rgba.size() !=
                    static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)) {
    error = fmt::format("decoded size {}x{} does not match its {} bytes", image->width,
                        image->height, image->rgba.size());
    image.reset();
  }
}

std::string CannotDecode(std::string_view name, const std::string& file, const std::string& error) {
  return fmt::format("Picture '{}' ({}) cannot be decoded: {}; {}", name, file,
                     error.empty() ? "unknown error" : error, kStandsIn);
}

/// Decodes the picture of `slot` on the calling thread into its texture; false (logged) when
/// it cannot be.
bool DecodeInline(SpriteRegistry& reg, std::string_view name, PictureSlot& slot) {
  std::string error;
  std::optional<DecodedImage> image;
  try {
    image = reg.decoder->Decode(slot.path, error);
  } catch (...) {
    error = CurrentExceptionText();
  }
  CheckDecoded(image, error);
  if (!image) {
    Log::Error(CannotDecode(name, slot.file, error));
    return false;
  }
  slot.sprite->texture()->SetPixels(image->width, image->height, std::move(image->rgba));
  slot.state = PictureSlot::State::Ready;
  return true;
}

/// The size a picture is worth keeping at, as a fraction of its own: the window's pixels per
/// picture pixel, when the layout's reference height fills the window's height (a 2560x1440
/// background laid out at 1920x1080 in a 1280x720 window is kept at two thirds of its size).
float ShrinkFor(const SpriteRegistry& reg) {
  if (!(reg.shrinkReferenceHeight > 0) || Screen::Height() <= 0) return 1.0f;
  const float fraction = static_cast<float>(Screen::Height()) / reg.shrinkReferenceHeight;
  return std::isfinite(fraction) ? std::min(fraction, 1.0f) : 1.0f;
}

void Request(SpriteRegistry& reg, const std::string& name, PictureSlot& slot) {
  slot.ticket = reg.nextTicket++;
  slot.state = PictureSlot::State::Pending;
  ++reg.pending;
  reg.workers->Submit(name, slot.path, slot.ticket, ShrinkFor(reg));
}

PictureSlot LoadPicture(SpriteRegistry& reg, const std::string& name) {
  if (!reg.manifestRead) ReadManifest(reg);
  PictureSlot slot;
  auto it = reg.manifest.find(name);
  if (it == reg.manifest.end()) {
    Log::Error(fmt::format("Picture '{}' is not in pictures.json; {}", name, kStandsIn));
    slot.sprite = PlaceholderSprite(reg, name, 0, 0);
    return slot;
  }
  const PictureEntry& entry = it->second;
  const auto path = Resources::FindFile(entry.file);
  if (!path) {
    Log::Error(fmt::format("Picture '{}': file '{}' not found; {}", name, entry.file, kStandsIn));
    slot.sprite = PlaceholderSprite(reg, name, entry.width, entry.height);
    return slot;
  }
  slot.path = *path;
  slot.file = entry.file;
  TextureRef texture;
  if (!reg.decoder) {
    texture = std::make_shared<Texture>(name, entry.width, entry.height);
  } else if (reg.workers && entry.width > 0 && entry.height > 0) {
    // Its size is known: the sprite is made now, its pixels come from a worker.
    texture = std::make_shared<Texture>(name, entry.width, entry.height);
    texture->SetReleasable(true);
  } else {
    std::string error;
    std::optional<DecodedImage> image;
    try {
      image = reg.decoder->Decode(*path, error);
    } catch (...) {
      error = CurrentExceptionText();
    }
    CheckDecoded(image, error);
    if (!image) {
      Log::Error(CannotDecode(name, entry.file, error));
      slot.sprite = PlaceholderSprite(reg, name, entry.width, entry.height);
      return slot;
    }
    texture = std::make_shared<Texture>(name, image->width, image->height, std::move(image->rgba));
    texture->SetReleasable(true);
    slot.state = PictureSlot::State::Ready;
  }
  SpriteDef def;
  def.name = name;
  def.texture = std::move(texture);
  slot.sprite = std::make_shared<const Sprite>(std::move(def));
  if (reg.decoder && reg.workers && slot.state == PictureSlot::State::Fixed) {
    Request(reg, name, slot);
  }
  return slot;
}

}  // namespace

void SpriteRegistry::HandOver(PictureSlot& slot, Decoded& done) {
  --pending;
  slot.state = PictureSlot::State::Ready;
  Texture& texture = *slot.sprite->texture();
  if (slot.sprite.use_count() == 1 && slot.sprite->texture().use_count() == 1 && done.image) {
    slot.state = PictureSlot::State::Unloaded;  // let go of while it decoded
    return;
  }
  const int w = texture.Width(), h = texture.Height();
  CheckDecoded(done.image, done.error);
  if (done.image && (done.width != w || done.height != h)) {
    done.error =
        fmt::format("it is {}x{}, pictures.json says {}x{}", done.width, done.height, w, h);
    done.image.reset();
  }
  if (!done.image) {
    // Its sprite is out already: the panel takes the picture's place at its size.
    Log::Error(CannotDecode(done.name, slot.file, done.error));
    Sprites::MarkPlaceholder(*slot.sprite);
    texture.SetPixels(w, h, PanelPixels(w, h));  // released once uploaded, like a picture
    slot.state = PictureSlot::State::Fixed;
    return;
  }
  if (done.image->width != w || done.image->height != h) {
    texture.SetShrunkPixels(done.image->width, done.image->height, std::move(done.image->rgba),
                            std::move(done.mask));
  } else {
    texture.SetPixels(w, h, std::move(done.image->rgba), std::move(done.mask));
  }
}

void SpriteRegistry::Sweep(size_t keep) {
  // The pictures nothing shows, most recently shown first: the first ones that fit in `keep`
  // bytes of texels stay (a scene left a moment ago comes back without decoding again).
  ++clock;
  std::vector<PictureSlot*> unused;
  for (auto& [name, slot] : sprites) {
    if (slot.state != PictureSlot::State::Ready) continue;
    // Only the registry holds the sprite and only the sprite its texture: nothing shows it.
    if (slot.sprite.use_count() != 1 || slot.sprite->texture().use_count() != 1) {
      slot.lastShown = clock;
      continue;
    }
    unused.push_back(&slot);
  }
  std::stable_sort(unused.begin(), unused.end(), [](const PictureSlot* a, const PictureSlot* b) {
    return a->lastShown > b->lastShown;
  });
  size_t kept = 0;
  for (PictureSlot* slot : unused) {
    const Texture& texture = *slot->sprite->texture();
    const size_t bytes =
        static_cast<size_t>(texture.PixelWidth()) * static_cast<size_t>(texture.PixelHeight()) * 4;
    if (kept + bytes <= keep) {
      kept += bytes;
      continue;
    }
    keep = kept;  // nothing shown longer ago stays either
    slot->sprite->texture()->Unload();
    slot->state = PictureSlot::State::Unloaded;
  }
}

void SpriteRegistry::Frame() {
  if (sweepDue) {
    sweepDue = false;
    Sweep(keepBytes);
  }
  const std::uint64_t scene = SceneManager::ActiveScene().Handle();
  if (scene != sceneSeen) {
    sceneSeen = scene;
    sweepDue = true;  // next frame, once the scene left has been destroyed
  }
  if (!workers) return;
  workers->Collect(decoded);
  size_t pixels = 0;
  while (!decoded.empty() && pixels < Sprites::kHandOverPixelsPerFrame) {
    Decoded done = std::move(decoded.front());
    decoded.pop_front();
    auto it = sprites.find(done.name);
    if (it == sprites.end() || it->second.state != PictureSlot::State::Pending ||
        it->second.ticket != done.ticket) {
      continue;  // asked for again since, or the decoder changed
    }
    if (done.image) pixels += done.PixelCount();
    HandOver(it->second, done);
  }
}

SpriteRef Sprites::Get(std::string_view name) {
  auto& reg = Registry();
  if (auto it = reg.sprites.find(name); it != reg.sprites.end()) {
    PictureSlot& slot = it->second;
    slot.lastShown = ++reg.clock;
    if (slot.state == PictureSlot::State::Unloaded) {
      if (reg.workers) {
        Request(reg, it->first, slot);
      } else if (!reg.decoder || !DecodeInline(reg, name, slot)) {
        slot.state = PictureSlot::State::Fixed;  // no pixels to be had now: drawn as nothing
      }
    }
    return slot.sprite;
  }
  const std::string key(name);
  PictureSlot slot = LoadPicture(reg, key);
  slot.lastShown = ++reg.clock;
  SpriteRef sprite = slot.sprite;
  reg.sprites.emplace(key, std::move(slot));
  return sprite;
}

SpriteRef Sprites::Add(SpriteDef def) {
  auto& reg = Registry();
  if (auto it = reg.sprites.find(def.name); it != reg.sprites.end()) {
    Log::Error(fmt::format("Sprite '{}' exists already; the first one is kept", def.name));
    return it->second.sprite;
  }
  std::string name = def.name;
  PictureSlot slot;
  slot.sprite = std::make_shared<const Sprite>(std::move(def));
  SpriteRef sprite = slot.sprite;
  reg.sprites.emplace(std::move(name), std::move(slot));
  return sprite;
}

bool Sprites::Has(std::string_view name) { return Registry().sprites.contains(name); }

void Sprites::SetDecoder(std::shared_ptr<ImageDecoder> decoder, int workers) {
  auto& reg = Registry();
  reg.workers.reset();  // what it was decoding is asked for again below
  reg.decoded.clear();
  reg.decoder = std::move(decoder);
  if (reg.decoder && workers > 0) {
    reg.workers = std::make_unique<DecodeWorkers>(reg.decoder, workers);
  }
  reg.pending = 0;
  for (auto& [name, slot] : reg.sprites) {
    if (slot.state != PictureSlot::State::Pending) continue;
    if (reg.workers) {
      Request(reg, name, slot);
    } else if (!reg.decoder || !DecodeInline(reg, name, slot)) {
      slot.state = PictureSlot::State::Fixed;
    }
  }
}

int Sprites::WorkersForThisMachine() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
}

bool Sprites::DecodesInBackground() { return Registry().workers != nullptr; }

size_t Sprites::Pending() { return Registry().pending; }

void Sprites::WaitForWorkers() {
  if (auto& workers = Registry().workers) workers->WaitIdle();
}

void Sprites::FreeUnused() { Registry().Sweep(0); }

void Sprites::TrimUnused() {
  auto& reg = Registry();
  reg.Sweep(reg.keepBytes);
}

void Sprites::SetShrinkToScreen(float referenceHeight) {
  Registry().shrinkReferenceHeight =
      std::isfinite(referenceHeight) && referenceHeight > 0 ? referenceHeight : 0.0f;
}

void Sprites::SetKeptPicturesBytes(size_t bytes) { Registry().keepBytes = bytes; }

namespace {

class PicturePreload final : public PreloadJob {
 public:
  explicit PicturePreload(const std::vector<std::string>& names) : start_(Time::UnscaledNow()) {
    auto& reg = Registry();
    if (!reg.manifestRead) ReadManifest(reg);
    for (const std::string& name : names) {
      if (!reg.manifest.contains(name) && !reg.sprites.contains(name)) continue;
      names_.push_back(name);
      held_.push_back(Sprites::Get(name));  // held, so no sweep drops it before the scene has it
    }
  }

  float Poll() override {
    if (names_.empty()) return 1.0f;
    const auto& reg = Registry();
    size_t done = 0;
    for (const std::string& name : names_) {
      auto it = reg.sprites.find(name);
      if (it == reg.sprites.end() || it->second.state != PictureSlot::State::Pending) ++done;
    }
    if (done == names_.size()) {
      if (settled_) return 1.0f;
      // One more frame, in which the renderer uploads them, so the frame that builds the
      // scene does not upload them too.
      settled_ = true;
      for (const SpriteRef& sprite : held_) {
        if (sprite->texture() && sprite->texture()->HasPixels()) {
          Registry().warmUp.push_back(sprite->texture());
        }
      }
      return 0.99f;
    }
    if (Time::UnscaledNow() - start_ >= Sprites::kPreloadLimitSeconds) {
      if (!warned_) {
        warned_ = true;
        Log::Warning(fmt::format("Pictures still decoding after {} s: the scene comes without them",
                                 Sprites::kPreloadLimitSeconds));
      }
      return 1.0f;
    }
    // Never 1 before all are in: the scene activates on 1.
    return std::min(0.99f, static_cast<float>(done) / static_cast<float>(names_.size()));
  }

 private:
  double start_;
  bool warned_ = false;
  bool settled_ = false;
  std::vector<std::string> names_;
  std::vector<SpriteRef> held_;
};

}  // namespace

void Sprites::TakeUploads(std::vector<TextureRef>& out) {
  auto& reg = Registry();
  out.clear();
  out.swap(reg.warmUp);
}

Preloader Sprites::ScenePreloader() {
  return [](const std::vector<std::string>& names) -> std::unique_ptr<PreloadJob> {
    return std::make_unique<PicturePreload>(names);
  };
}

PictureStats Sprites::Stats() {
  PictureStats stats;
  const auto& reg = Registry();
  stats.pending = reg.pending;
  for (const auto& [name, slot] : reg.sprites) {
    const Texture* texture = slot.sprite->texture().get();
    if (!texture) continue;
    if (texture->HasPixels() || texture->PixelsReleased()) {
      ++stats.loaded;
      stats.texels +=
          static_cast<size_t>(texture->PixelWidth()) * static_cast<size_t>(texture->PixelHeight());
      if (slot.sprite.use_count() == 1 && slot.sprite->texture().use_count() == 1) ++stats.unused;
    }
    stats.bytes += texture->Bytes();
  }
  return stats;
}

}  // namespace Engine
