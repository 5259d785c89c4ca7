// Sprites: the one sprite of each picture name for the whole run. Pictures come from the baked
// manifest "pictures" (pictures.json: name, file, width, height) found through Resources, and
// are decoded by the installed ImageDecoder on first use.
//
// Without a decoder (a headless run) a picture gets a texture of the manifest's size without
// pixels: layout, native sizes and hit tests work, nothing is decoded. A picture that is not in
// the manifest, whose file is missing, or that fails to decode logs one error line naming it
// and yields a placeholder: a plain grey panel of the manifest's size (200x200 when the
// manifest does not know it), so its object keeps its size and its hit area and the game stays
// playable.
//
// Decoding runs inline (in Get) or, with workers, on background threads: Get then hands out the
// sprite at once with a texture of the manifest's size, drawn as nothing until its pixels are
// in; finished pictures are handed to their textures at the start of each frame's drawing, a
// few megapixels a frame, so uploads spread over frames. A picture found damaged there becomes
// the grey panel (logged), its sprite marked as a placeholder from then on.
//
// Memory: the frame after a scene has become active, the pixels (and so the GPU copies) of the
// pictures that nothing refers to any more are dropped, but for the most recently shown ones
// that fit in a small budget (SetKeptPicturesBytes), so a scene left a moment ago comes back at
// once; the next Get of a dropped one decodes it again. The sprite object stays the same, so
// identity comparisons hold for the whole run.
//
// In a window (SetShrinkToScreen), a large picture decoded on a worker is kept no larger than
// it can show at: at the window's pixels per layout pixel, when that is well below one. Its sprite,
// UVs and hit tests stay in the picture's own pixels (Texture::SetShrunkPixels). The size is chosen
// when the picture is loaded: a window made larger keeps the smaller copy until the picture is next
// loaded.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// What the pictures hold now, for tests and benchmarks.
struct PictureStats {
  size_t loaded = 0;   ///< pictures whose pixels or GPU copy are in
  size_t pending = 0;  ///< asked for, not handed over yet
  size_t bytes = 0;    ///< CPU bytes their textures hold (colours and alpha masks)
  size_t texels = 0;   ///< texels of the loaded pictures (each a GPU copy in a window)
  size_t unused = 0;   ///< loaded pictures nothing shows, kept by the budget
};

class Sprites {
 public:
  /// Pixels handed over to textures per frame (at least one picture a frame).
  static constexpr size_t kHandOverPixelsPerFrame = 2560 * 1440;
  /// Bytes of texels of pictures nothing shows kept by default (SetKeptPicturesBytes).
  static constexpr size_t kKeptPicturesBytes = 32u << 20;
  /// Pictures of at least this many pixels may be kept smaller (SetShrinkToScreen) ...
  static constexpr size_t kShrinkFromPixels = 1u << 20;
  /// ... when they show at less than this fraction of their size.
  static constexpr float kShrinkBelow = 0.8f;

  /// The sprite of a picture (pivot at the centre, 100 pixels per unit); never null: a
  /// placeholder when the picture cannot be had. The same object for every call with that name.
  static SpriteRef Get(std::string_view name);
  /// Registers a sprite made in code under its name. A name already taken keeps its sprite
  /// (logged), so there is never a second sprite for one name.
  static SpriteRef Add(SpriteDef def);
  /// True when a sprite of that name was made (loaded, failed or added).
  static bool Has(std::string_view name);
  /// Installs the decoder used for pictures loaded from now on (null: none), decoding inline
  /// (`workers` 0) or on that many background threads.
  static void SetDecoder(std::shared_ptr<ImageDecoder> decoder, int workers = 0);
  /// Decoding threads worth having here: one core left to the main thread, 1 to 3.
  static int WorkersForThisMachine();
  /// True when pictures are decoded on worker threads (SetDecoder with workers).
  static bool DecodesInBackground();
  /// Pictures asked for whose pixels are not in their textures yet (always 0 inline).
  static size_t Pending();
  /// Blocks until the workers have decoded everything asked for so far (tests: the pictures
  /// are then handed over by the next frames, as in play).
  static void WaitForWorkers();
  /// Drops the pixels of every picture that nothing refers to, whatever the budget (memory
  /// running low).
  static void FreeUnused();
  /// Drops the pixels of the pictures nothing refers to but for the most recently shown ones
  /// the budget keeps (what a scene change does by itself).
  static void TrimUnused();
  /// How many bytes of texels (4 a texel) of pictures nothing shows stay in after a scene
  /// change, most recently shown first (0: every one is dropped).
  static void SetKeptPicturesBytes(size_t bytes);
  /// Keeps large pictures decoded on workers no larger than the window shows them, given the
  /// layout's reference height (the picture pixels that fill the window's height; 0: off, the
  /// default, so captures draw every picture at its own size).
  static void SetShrinkToScreen(float referenceHeight);
  static PictureStats Stats();
  /// Waiting longer than this for a scene's pictures lets the scene come anyway (see
  /// ScenePreloader).
  static constexpr double kPreloadLimitSeconds = 2.0;
  /// A scene preloader (SceneManager::SetPreloader) for pictures decoded on workers: it asks
  /// for the pictures of the listed names (others are skipped) and is done once each has been
  /// handed over or has failed, and a frame has gone by to upload them, so a scene is built with
  /// its large pictures in (they decode under the loading cover rather than after the scene has
  /// been built). It stops waiting after kPreloadLimitSeconds of the engine's unscaled clock, with
  /// a warning.
  static Preloader ScenePreloader();
  /// Moves into `out` the preloaded pictures to upload before their scene is built (the render
  /// system puts them in the frame's DrawList::uploads).
  static void TakeUploads(std::vector<TextureRef>& out);

 private:
  static void MarkPlaceholder(const Sprite& sprite) { sprite.placeholder_ = true; }
  friend struct SpriteRegistry;
};

}  // namespace Engine
