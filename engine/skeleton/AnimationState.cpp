/*
 * Plays keyed animations on numbered tracks and writes the sampled values into a skeleton.
 * SetAnimation puts a fresh entry on a track, Update moves the entry clocks and raises events and
 * completions, and Apply reads those clocks without changing them. Listeners may replace or clear
 * a track during a notification, so Update holds its own reference to the entry and checks that it
 * is still current before going on. Apply writes local values alone, so
 * Skeleton::UpdateWorldTransform has to run after it.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Index of the last key at or before `t`, or -1 when `t` is before the first.
template <class K>
int KeyAt(const std::vector<K>& keys, float t) {
  // Keys must be sorted by time. For key times 0, 1, 1, 2 and t = 1 this lands past the second 1
  // and returns index 2, so the last of several equal keys wins.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const K& k) { return time < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// The share of the way from key i to key i+1 at time t, shaped by key i's curve.
template <class K>
float Share(const std::vector<K>& keys, int i, float t) {
  const K& k = keys[static_cast<size_t>(i)];
  const float span = keys[static_cast<size_t>(i) + 1].time - k.time;
  const float p = span > 0 ? std::clamp((t - k.time) / span, 0.0f, 1.0f) : 1.0f;
  return k.curve.Apply(p);
}

Vec2 Sample(const std::vector<Key2>& keys, float t) {
  const int i = KeyAt(keys, t);
  // The first value holds before the first key and the last value from the last key on. An empty
  // list would break both reads; the loader refuses one.
  if (i < 0) return keys.front().value;
  if (static_cast<size_t>(i) + 1 >= keys.size()) return keys.back().value;
  const float s = Share(keys, i, t);
  const Vec2 a = keys[static_cast<size_t>(i)].value, b = keys[static_cast<size_t>(i) + 1].value;
  return a + (b - a) * s;
}

Color Sample(const std::vector<ColorKey>& keys, float t) {
  const int i = KeyAt(keys, t);
  if (i < 0) return keys.front().color;
  if (static_cast<size_t>(i) + 1 >= keys.size()) return keys.back().color;
  return Lerp(keys[static_cast<size_t>(i)].color, keys[static_cast<size_t>(i) + 1].color,
              Share(keys, i, t));
}

}  // namespace

float TrackEntry::AnimationTime() const {
  const float duration = animation_ ? animation_->Duration() : 0;
  if (!(duration > 0)) return 0;
  // With a duration of 2 and 5 seconds played, a looping entry is at 1 and a one-shot at 2.
  if (loop_) return std::fmod(trackTime_, duration);
  return std::min(trackTime_, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

TrackEntryRef AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0) return nullptr;
  const Engine::Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    Log::Error(fmt::format("Skeleton '{}': no animation '{}'", data_->Name(), name));
    return nullptr;
  }
  ClearTrack(track);
  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = animation;
  entry->trackIndex_ = track;
  entry->loop_ = loop;
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  tracks_[static_cast<size_t>(track)] = entry;
  Start.Invoke(*entry);
  return entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  // The track is emptied before End runs, so a listener that asks GetCurrent finds nothing there,
  // and the local reference keeps the entry alive through the call.
  TrackEntryRef old = std::move(tracks_[static_cast<size_t>(track)]);
  tracks_[static_cast<size_t>(track)] = nullptr;
  if (old) End.Invoke(*old);
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::RaiseEvents(const TrackEntryRef& entry, float from, float to) {
  // Events in [from, to) of the animation's own time.
  for (const EventData& ev : entry->animation_->events) {
    // The window is half open so that adjoining steps share no event: one at 0.5 is left out of
    // [0, 0.5) and raised by [0.5, 1).
    if (ev.time < from || ev.time >= to) continue;
    EventFired.Invoke(*entry, ev);
    if (GetCurrent(entry->trackIndex_) != entry.get()) return;  // a listener replaced it
  }
}

void AnimationState::Update(float delta) {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntryRef entry = tracks_[i];
    if (!entry || entry->completed_) continue;
    const float step = delta * timeScale * entry->timeScale;
    if (!(step > 0)) continue;
    const float duration = entry->animation_->Duration();
    const float before = entry->trackTime_;
    entry->trackTime_ += step;
    const float after = entry->trackTime_;
    auto current = [&] { return GetCurrent(static_cast<int>(i)) == entry.get(); };
    if (!entry->loop_) {
      // At the end the window is widened a little: with a duration of 1 it reaches 1.000001, which
      // takes in an event keyed at exactly 1.
      RaiseEvents(entry, before, std::min(after, duration) + (after >= duration ? 1e-6f : 0));
      if (current() && after >= duration) {
        entry->completed_ = true;
        Complete.Invoke(*entry);
      }
      continue;
    }
    // Without a positive duration loopEnd would equal loopStart and the walk below would not
    // advance.
    if (!(duration > 0)) continue;
    // Walk the loops that this step crosses (one, usually).
    double loopStart = std::floor(before / duration) * duration;
    // With a duration of 2, a step from 1.5 to 4.5 raises 1.5 to 2, completes, raises 0 to 2,
    // completes again, then raises 0 to 0.5.
    float from = before - static_cast<float>(loopStart);
    while (current()) {
      const double loopEnd = loopStart + duration;
      if (after < loopEnd) {
        RaiseEvents(entry, from, after - static_cast<float>(loopStart));
        break;
      }
      RaiseEvents(entry, from, duration + 1e-6f);
      if (!current()) break;
      Complete.Invoke(*entry);
      loopStart = loopEnd;
      from = 0;
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  for (const TrackEntryRef& entry : tracks_) {
    if (!entry) continue;
    const Engine::Animation& anim = *entry->animation_;
    const float t = entry->AnimationTime();
    auto& bones = skeleton.Bones();
    for (const BoneTimeline& tl : anim.bones) {
      Bone& bone = bones[static_cast<size_t>(tl.bone)];
      const Vec2 v = Sample(tl.keys, t);
      switch (tl.kind) {
        // Keys are relative to the setup pose: rotation and position are added, scale is
        // multiplied. A setup rotation of 30 with a key of 10 gives 40.
        case BoneTimeline::Kind::Rotate: bone.rotation = bone.data->rotation + v.x; break;
        case BoneTimeline::Kind::Translate:
          bone.x = bone.data->x + v.x;
          bone.y = bone.data->y + v.y;
          break;
        case BoneTimeline::Kind::Scale:
          bone.scaleX = bone.data->scaleX * v.x;
          bone.scaleY = bone.data->scaleY * v.y;
          break;
      }
    }
    auto& slots = skeleton.Slots();
    for (const SlotColorTimeline& tl : anim.colors) {
      slots[static_cast<size_t>(tl.slot)].color = Sample(tl.keys, t);
    }
    for (const SlotAttachmentTimeline& tl : anim.attachments) {
      Slot& slot = slots[static_cast<size_t>(tl.slot)];
      const int k = KeyAt(tl.keys, t);
      const std::string& name =
          k < 0 ? slot.data->attachment : tl.keys[static_cast<size_t>(k)].name;
      // An unchanged name that is already resolved skips the skin lookup; one that found no
      // attachment is tried again.
      if (slot.attachmentName != name || (!slot.attachment && !name.empty())) {
        skeleton.SetAttachment(slot, name);
      }
    }
  }
}

}  // namespace Engine
