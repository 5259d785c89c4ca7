/*
 * Decodes a video on a worker thread into a short queue of timed RGBA pictures, from which the
 * caller takes the newest one that is due. Open prepares demuxer and codec and starts the worker
 * as its last step; FrameAt drains the queue and wakes the worker to refill it. One mutex guards
 * the queue and the stop and finished flags, while two condition variables carry the signals, one
 * in each direction. The destructor stops and joins the worker before freeing what it uses.
 */
#include "engine/backend/sdl/FfmpegVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>    // Required for: decoding
#include <libavformat/avformat.h>  // Required for: demuxing
#include <libswscale/swscale.h>    // Required for: conversion to RGBA
}

#include <atomic>
#include <condition_variable>
#include <cstring>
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

// The worker checks this limit before each decode and adds at most one picture per pass, so the
// queue never exceeds it. Pictures are uncompressed: at 1920x1080 each takes 1920 * 1080 * 4 =
// 8,294,400 bytes.
constexpr size_t kFramesAhead = 4;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct DecodedFrame {
  double time = 0;
  std::vector<uint8_t> rgba;
};

class FfmpegDecoder final : public VideoDecoder {
 public:
  explicit FfmpegDecoder(bool waitForFrames) : waitForFrames_(waitForFrames) {}

  ~FfmpegDecoder() override {
    {
      // Set under the lock so the worker cannot miss the change between testing its wait condition
      // and going to sleep.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    // Not joinable when Open failed or was never called; the FFmpeg free functions below accept
    // the null pointers left in that case.
    if (worker_.joinable()) worker_.join();
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
  }

  bool Open(const VideoClip& clip) override {
    name_ = clip.Name();
    const std::string path = clip.Path().string();
    if (path.empty()) return Fail("its file is not found");
    int rc = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (rc < 0) return Fail(AvError(rc));
    if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) return Fail(AvError(rc));
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return Fail("it has no video stream");
    codec_ = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
    // Takes effect only if set before avcodec_open2.
    codec_->thread_count = 2;
    if ((rc = avcodec_open2(codec_, decoder, nullptr)) < 0) return Fail(AvError(rc));
    width_ = codec_->width;
    height_ = codec_->height;
    if (width_ <= 0 || height_ <= 0) return Fail("its picture has no size");
    timeBase_ = av_q2d(format_->streams[stream_]->time_base);
    // The container's duration counts in units of 1/AV_TIME_BASE second, so 2,500,000 gives 2.5 s;
    // the clip's own length stands in when the container gives none.
    length_ = format_->duration > 0 ? static_cast<double>(format_->duration) / AV_TIME_BASE
                                    : clip.Length();
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    // Started last: from here the worker uses the codec, frame and packet without a lock, and
    // width_ and height_ no longer change.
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
        // Takes every due picture and keeps the last. With 0.00, 0.04, 0.08 and 0.12 queued,
        // asking for 0.10 yields 0.08 and leaves 0.12. Dropped pictures are gone, so an earlier
        // time cannot bring them back.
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
    // Nothing new is due, so the target keeps the picture it has.
    if (!have) return;
    target.SetPixels(width_, height_, std::move(due.rgba));
  }

 private:
  // The player reports the failure as the one error line; this says why.
  bool Fail(const std::string& why) {
    Log::Warning(fmt::format("Video '{}': {}", name_, why));
    return false;
  }

  // Worker thread: demux, decode and convert until the end, staying a few frames ahead.
  void Decode() {
    DecodeFrames();
    std::lock_guard lock(mutex_);
    // Set however decoding ended, error included; otherwise a waiting FrameAt would sleep forever.
    finished_ = true;
    shown_.notify_all();
  }

  void DecodeFrames() {
    bool draining = false;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || ready_.size() < kFramesAhead; });
        if (stop_) return;
      }
      // Output is asked for before input is fed, since one packet may give several frames or none;
      // EAGAIN means the codec needs another packet.
      int rc = avcodec_receive_frame(codec_, frame_);
      if (rc == 0) {
        Push();
        continue;
      }
      if (rc == AVERROR_EOF) return;
      if (rc != AVERROR(EAGAIN)) {
        Log::Warning(fmt::format("Video '{}': {}", name_, AvError(rc)));
        return;
      }
      if (draining) return;
      rc = av_read_frame(format_, packet_);
      // End of file and read errors both end here: the null packet starts draining, and the loop
      // collects the remaining frames until AVERROR_EOF.
      if (rc < 0) {
        avcodec_send_packet(codec_, nullptr);  // flush what the decoder still holds
        draining = true;
        continue;
      }
      if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
      av_packet_unref(packet_);
    }
  }

  void Push() {
    // The scaler is reused while the frame's size and format stay the same. Output is always
    // width_ by height_, so a change in mid-stream still fits the buffer.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                   static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return;
    DecodedFrame out;
    const int64_t pts = frame_->best_effort_timestamp;
    // A frame without a timestamp takes the previous one's time. Otherwise pts times the time base
    // gives seconds: 45000 at 1/90000 is 0.5.
    out.time = pts == AV_NOPTS_VALUE ? lastTime_ : static_cast<double>(pts) * timeBase_;
    lastTime_ = out.time;
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 4, 0, 0, 0};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    av_frame_unref(frame_);
    // Locked only for the hand-over, so conversion does not hold up FrameAt.
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(out));
    shown_.notify_all();
  }

  std::string name_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  int width_ = 0, height_ = 0;
  double timeBase_ = 0;
  double length_ = 0;
  double lastTime_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;   // the worker waits for room
  std::condition_variable shown_;  // a waiting FrameAt waits for a frame
  std::deque<DecodedFrame> ready_;
  bool stop_ = false;
  bool finished_ = false;
  const bool waitForFrames_;
  std::thread worker_;
};

}  // namespace

VideoDecoderFactory FfmpegDecoderFactory(bool waitForFrames) {
  return [waitForFrames] { return std::make_unique<FfmpegDecoder>(waitForFrames); };
}

}  // namespace Engine
