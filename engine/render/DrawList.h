// DrawList: what one frame shows, as a flat list of commands in drawing order (first drawn
// first, so later commands cover earlier ones). It is the whole contract between the engine and
// a backend: docs/drawing.md describes how each command is drawn.
//
// Screen coordinates are pixels with the origin at the bottom-left of the window and y going
// up (the same as pointer positions in Engine::Input). Texture coordinates have (0, 0) at the
// texture's top-left (its first row) and v going down.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class DrawKind : std::uint8_t {
  Clear,  ///< fill the whole window with `color`
  Quad,   ///< a textured (or flat) quadrilateral, optionally partly filled
  Mesh,   ///< triangles from the list's vertices and indices
  Text,   ///< a block of text laid out in a box
};

/// How much of a quad is shown (the images' fill). None shows it whole.
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: the
/// angle the sweep starts from (Bottom, Right, Top or Left of the centre).
enum class FillOrigin : std::uint8_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct DrawVertex {
  Vec2 position;  ///< screen pixels
  Vec2 uv;
  Color color;  ///< multiplies the texture (or is the colour when there is none)
};

/// A piece of text in one colour.
struct TextRun {
  std::string text;  ///< UTF-8, may hold '\n'
  Color color;       ///< alpha included (already multiplied by groups)
  bool bold = false;
  bool italic = false;
};

struct TextBlock {
  std::vector<TextRun> runs;
  std::string font = "Andika";
  float fontSize = 14;  ///< line height in screen pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool wrap = true;  ///< wrap words at the box's width; otherwise overflow sideways
};

struct DrawCommand {
  DrawKind kind = DrawKind::Quad;
  /// Quads and meshes: the picture; null draws `color` (times vertex colours) flat.
  TextureRef texture;
  /// Quads: corners in screen pixels, paired with `uvs`: the picture's bottom-left,
  /// bottom-right, top-right and top-left. Text: the box, in the same order. A mirrored object
  /// turns the winding around, so backends must not cull either winding.
  std::array<Vec2, 4> corners{};
  std::array<Vec2, 4> uvs{};
  /// Tint (multiplies the texture), alpha included. Clear: the colour to fill with.
  Color color;
  /// Quads only: the part shown.
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;  ///< 0 shows nothing, 1 everything
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  /// Meshes: triangles as `indexCount` indices (into `DrawList::vertices`) from `firstIndex`.
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  /// Text: index into `DrawList::texts`.
  std::uint32_t text = 0;
};

class DrawList {
 public:
  /// Empties the list and sets the window size it is drawn for; keeps the memory.
  void Reset(int width, int height);

  void AddClear(Color color);
  /// A quad; nothing is added when the tint is fully transparent or the fill shows nothing.
  void AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
               TextureRef texture, Color color);
  /// A partly filled quad (images of type Filled).
  void AddFilledQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     TextureRef texture, Color color, FillMethod fill, float amount,
                     FillOrigin origin, bool clockwise);
  /// Triangles; `indices` index into `vertices` (given from 0).
  void AddMesh(const std::vector<DrawVertex>& vertices, const std::vector<std::uint32_t>& indices,
               TextureRef texture);
  void AddText(const std::array<Vec2, 4>& box, TextBlock block);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The first command whose pixels can show: the last clear, or the last plain quad that
  /// covers the whole window in an opaque picture or colour at full alpha; 0 when none does.
  /// Drawing from there gives the same frame as drawing every command (a loading cover over a
  /// busy scene then costs the cover alone).
  size_t FirstShown() const;

  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<TextBlock> texts;
  /// Pictures a backend should have ready though nothing draws them yet (those of a scene about
  /// to be built): uploaded, not drawn.
  std::vector<TextureRef> uploads;

 private:
  int width_ = 0, height_ = 0;
};

/// The triangles that show the filled part of a quad command (any fill, None included), with
/// their texture coordinates and the command's colour. For backends that draw triangles; the
/// software renderer may test pixels instead. Appends to `vertices` and `indices`.
void FillGeometry(const DrawCommand& quad, std::vector<DrawVertex>& vertices,
                  std::vector<std::uint32_t>& indices);

}  // namespace Engine
