#include "engine/backend/sdl/WebmVideo.h"

#include <libyuv/convert_argb.h>  // Required for: I420ToABGR (bytes R, G, B, A)
#include <vpx/vp8dx.h>            // Required for: the VP8 and VP9 decoders
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>  // Required for: the WebM parser's events
#include <webm/file_reader.h>
#include <webm/webm_parser.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"

namespace Engine {
namespace {

// Frames decoded ahead of the one shown: at 30 frames a second, 66 ms of slack for a slow
// decode; each is a frame of RGBA (3.7 MB at 1280x720).
constexpr size_t kFramesAhead = 2;

// One compressed picture of the video track and when it is shown.
struct Packet {
  double time = 0;
  std::vector<uint8_t> bytes;
};

// Reads a WebM file one video packet at a time: the parser stops (kWouldBlock) at the next
// packet while the one before has not been taken, and goes on from there on the next call.
class WebmReader final : public webm::Callback {
 public:
  bool Open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    reader_ = webm::FileReader(file);
    return true;
  }

  /// The next packet of the video track; false at the end of the file or on a parsing error
  /// (`Failed` then says so).
  bool Next(Packet& out) {
    if (!held_ && !finished_) Feed();
    if (!held_) return false;
    out = std::move(packet_);
    held_ = false;
    return true;
  }

  bool Failed() const { return failed_; }
  bool HasVideo() const { return track_ != 0; }
  const std::string& Codec() const { return codec_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The file's length in seconds; 0 when it does not say.
  double Length() const { return length_; }

  webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
    scale_ = static_cast<double>(info.timecode_scale.value()) * 1e-9;
    if (info.duration.is_present()) length_ = info.duration.value() * scale_;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& entry) override {
    if (track_ == 0 && entry.track_type.value() == webm::TrackType::kVideo) {
      track_ = entry.track_number.value();
      codec_ = entry.codec_id.value();
      width_ = static_cast<int>(entry.video.value().pixel_width.value());
      height_ = static_cast<int>(entry.video.value().pixel_height.value());
    }
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                              webm::Action* action) override {
    clusterTime_ = static_cast<double>(cluster.timecode.value());
    *action = webm::Action::kRead;
    return webm::Status(webm::Status::kOkCompleted);
  }

  webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                  webm::Action* action) override {
    return BlockBegins(block, action);
  }

  webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block,
                            webm::Action* action) override {
    return BlockBegins(block, action);
  }

  webm::Status OnFrame(const webm::FrameMetadata&, webm::Reader* reader,
                       uint64_t* bytesRemaining) override {
    // The packet before this one is still to be taken: stop here, read this one next time.
    if (held_) return webm::Status(webm::Status::kWouldBlock);
    packet_.time = blockTime_;
    packet_.bytes.resize(static_cast<size_t>(*bytesRemaining));
    size_t at = 0;
    while (*bytesRemaining > 0) {
      uint64_t got = 0;
      const webm::Status status =
          reader->Read(static_cast<size_t>(*bytesRemaining), packet_.bytes.data() + at, &got);
      at += static_cast<size_t>(got);
      *bytesRemaining -= got;
      if (!status.ok() || (got == 0 && *bytesRemaining > 0)) {
        return status.ok() ? webm::Status(webm::Status::kEndOfFile) : status;
      }
    }
    held_ = true;
    return webm::Status(webm::Status::kOkCompleted);
  }

 private:
  // Only the video track's blocks are read; the rest of the file is skipped.
  webm::Status BlockBegins(const webm::Block& block, webm::Action* action) {
    *action = block.track_number == track_ ? webm::Action::kRead : webm::Action::kSkip;
    blockTime_ = (clusterTime_ + static_cast<double>(block.timecode)) * scale_;
    return webm::Status(webm::Status::kOkCompleted);
  }

  void Feed() {
    const webm::Status status = parser_.Feed(this, &reader_);
    if (status.code == webm::Status::kWouldBlock) return;  // a packet is held
    finished_ = true;
    failed_ = !status.completed_ok();
  }

  webm::FileReader reader_;
  webm::WebmParser parser_;
  Packet packet_;
  bool held_ = false;
  bool finished_ = false;
  bool failed_ = false;
  uint64_t track_ = 0;
  std::string codec_;
  int width_ = 0, height_ = 0;
  double scale_ = 1e-3;  // seconds per timecode unit (WebM's default: a millisecond)
  double length_ = 0;
  double clusterTime_ = 0;
  double blockTime_ = 0;
};

struct DecodedFrame {
  double time = 0;
  std::vector<uint8_t> rgba;
};

class WebmDecoder final : public VideoDecoder {
 public:
  explicit WebmDecoder(bool waitForFrames) : waitForFrames_(waitForFrames) {}

  ~WebmDecoder() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (codecOpen_) vpx_codec_destroy(&codec_);
  }

  bool Open(const VideoClip& clip) override {
    name_ = clip.Name();
    const std::string path = clip.Path().string();
    if (path.empty()) return Fail("its file is not found");
    if (!file_.Open(path)) return Fail("its file cannot be opened");
    // The tracks come before the first packet: reading it tells what the video is.
    if (!file_.Next(first_)) {
      return Fail(file_.Failed() ? "it is not a WebM file that can be read"
                                 : "it has no video pictures");
    }
    if (!file_.HasVideo()) return Fail("it has no video stream");
    vpx_codec_iface_t* decoder = file_.Codec() == "V_VP9"   ? vpx_codec_vp9_dx()
                                 : file_.Codec() == "V_VP8" ? vpx_codec_vp8_dx()
                                                            : nullptr;
    if (!decoder) return Fail(fmt::format("its pictures are '{}', not VP8 or VP9", file_.Codec()));
    width_ = file_.Width();
    height_ = file_.Height();
    if (width_ <= 0 || height_ <= 0) return Fail("its picture has no size");
    vpx_codec_dec_cfg_t config{};
    config.threads = 1;  // the worker thread is the decoder's own; the game keeps the others
    config.w = static_cast<unsigned>(width_);
    config.h = static_cast<unsigned>(height_);
    if (vpx_codec_dec_init(&codec_, decoder, &config, 0) != VPX_CODEC_OK) {
      return Fail(vpx_codec_error(&codec_));
    }
    codecOpen_ = true;
    length_ = file_.Length() > 0 ? file_.Length() : clip.Length();
    worker_ = std::thread([this] { Decode(); });
    return true;
  }

  double Length() const override { return length_; }

  void FrameAt(double seconds, Texture& target) override {
    DecodedFrame due;
    bool have = false;
    {
      std::unique_lock lock(mutex_);
      while (true) {
        while (!ready_.empty() && ready_.front().time <= seconds + 1e-6) {
          due = std::move(ready_.front());
          ready_.pop_front();
          have = true;
        }
        // Waiting mode: return only once the next frame lies in the future (or the video has
        // ended), so what is shown depends on the game clock alone.
        if (!waitForFrames_ || finished_ || !ready_.empty()) break;
        wake_.notify_all();
        shown_.wait(lock, [&] { return finished_ || !ready_.empty(); });
      }
    }
    wake_.notify_all();
    if (!have) return;
    std::vector<std::uint8_t> spare = target.SwapPixels(width_, height_, std::move(due.rgba));
    if (spare.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
      std::lock_guard lock(mutex_);
      if (spare_.size() < kFramesAhead) spare_.push_back(std::move(spare));
    }
  }

 private:
  // The player reports the failure as the one error line; this says why.
  bool Fail(const std::string& why) {
    Log::Warning(fmt::format("Video '{}': {}", name_, why));
    return false;
  }

  // Worker thread: read, decode and convert until the end, staying a few frames ahead.
  void Decode() {
    DecodeFrames();
    std::lock_guard lock(mutex_);
    finished_ = true;
    shown_.notify_all();
  }

  void DecodeFrames() {
    Packet packet = std::move(first_);
    bool more = true;
    while (more) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || ready_.size() < kFramesAhead; });
        if (stop_) return;
      }
      if (vpx_codec_decode(&codec_, packet.bytes.data(), static_cast<unsigned>(packet.bytes.size()),
                           nullptr, 0) != VPX_CODEC_OK) {
        Log::Warning(fmt::format("Video '{}': {}", name_, vpx_codec_error(&codec_)));
        return;
      }
      vpx_codec_iter_t iter = nullptr;
      while (const vpx_image_t* image = vpx_codec_get_frame(&codec_, &iter)) {
        Push(*image, packet.time);
      }
      more = file_.Next(packet);
    }
    if (file_.Failed()) Log::Warning(fmt::format("Video '{}': the file ends broken", name_));
  }

  void Push(const vpx_image_t& image, double time) {
    if (image.fmt != VPX_IMG_FMT_I420 || static_cast<int>(image.d_w) != width_ ||
        static_cast<int>(image.d_h) != height_) {
      if (!warnedFormat_) {
        warnedFormat_ = true;
        Log::Warning(
            fmt::format("Video '{}': a picture of {}x{} in format {} is skipped (only "
                        "8-bit 4:2:0 at the track's size is shown)",
                        name_, image.d_w, image.d_h, static_cast<int>(image.fmt)));
      }
      return;
    }
    DecodedFrame out;
    out.time = time;
    {
      // A buffer the texture has handed back, so a steady video allocates nothing.
      std::lock_guard lock(mutex_);
      if (!spare_.empty()) {
        out.rgba = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    libyuv::I420ToABGR(image.planes[VPX_PLANE_Y], image.stride[VPX_PLANE_Y],
                       image.planes[VPX_PLANE_U], image.stride[VPX_PLANE_U],
                       image.planes[VPX_PLANE_V], image.stride[VPX_PLANE_V], out.rgba.data(),
                       width_ * 4, width_, height_);
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(out));
    shown_.notify_all();
  }

  std::string name_;
  WebmReader file_;  // the worker alone reads it after Open
  Packet first_;
  vpx_codec_ctx_t codec_{};
  bool codecOpen_ = false;
  bool warnedFormat_ = false;
  int width_ = 0, height_ = 0;
  double length_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;   // the worker waits for room
  std::condition_variable shown_;  // a waiting FrameAt waits for a frame
  std::deque<DecodedFrame> ready_;
  std::vector<std::vector<std::uint8_t>> spare_;  // frame buffers to decode into again
  bool stop_ = false;
  bool finished_ = false;
  const bool waitForFrames_;
  std::thread worker_;
};

}  // namespace

VideoDecoderFactory WebmDecoderFactory(bool waitForFrames) {
  return [waitForFrames] { return std::make_unique<WebmDecoder>(waitForFrames); };
}

}  // namespace Engine
