// VideoClip: a named video from the baked video manifest ("video.json"): its file, length,
// picture size and frame rate. One clip object per name for the world's life; a clip that is
// not in the manifest or whose file is not found is logged once (naming it) and never plays.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class VideoClip {
 public:
  enum class State { Missing, Ready, Failed };

  /// The clip of that name from the manifest, the same object on every call (never null). A
  /// missing one is logged once, here.
  static std::shared_ptr<VideoClip> Find(std::string_view name);
  /// A clip made in code (tests): no file. A name already known returns that clip.
  static std::shared_ptr<VideoClip> Create(std::string name, double seconds, int width, int height,
                                           double fps);

  const std::string& Name() const { return name_; }
  const std::string& File() const { return file_; }
  /// The file found under the resource search paths; empty when there is none.
  const std::filesystem::path& Path() const { return path_; }
  /// Length in seconds (0 for a missing clip).
  double Length() const { return seconds_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  double FrameRate() const { return fps_; }
  State LoadState() const { return state_; }
  bool Playable() const { return state_ == State::Ready; }
  /// Marks the clip as undecodable; logged once, naming it.
  void SetFailed(std::string_view why);

  VideoClip(std::string name, std::string file, std::filesystem::path path, double seconds,
            int width, int height, double fps, State state);

 private:
  std::string name_;
  std::string file_;
  std::filesystem::path path_;
  double seconds_ = 0;
  int width_ = 0, height_ = 0;
  double fps_ = 30;
  State state_ = State::Missing;
};

using VideoClipRef = std::shared_ptr<VideoClip>;

}  // namespace Engine
