// AnimationState: what plays on a skeleton. Each track plays one animation, looped or once;
// setting a new one ends the old one at once (no blending), so track 0 alone is what the game
// uses. Update advances the tracks and raises the notifications; Apply poses a skeleton.
//
// Notifications (Engine::Event, safe against listeners that set or clear animations):
//   Start    inside SetAnimation, once the new entry is current;
//   Event    when play passes a keyed event (also each loop);
//   Complete each time a loop ends, or once when a one-shot reaches its end;
//   End      when an entry stops being current (replaced or cleared).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

class TrackEntry {
 public:
  const Engine::Animation* Animation() const { return animation_; }
  int TrackIndex() const { return trackIndex_; }
  bool Loop() const { return loop_; }
  /// Seconds played (all loops), after time scales.
  float TrackTime() const { return trackTime_; }
  /// Jumps to a time (no events or completions are raised for what is skipped).
  void SetTrackTime(float seconds) {
    trackTime_ = seconds < 0 ? 0 : seconds;
    completed_ = false;
  }
  /// Where in the animation that is (wrapped when looping, held at the end when not).
  float AnimationTime() const;
  /// Multiplies the state's time scale for this entry.
  float timeScale = 1.0f;

 private:
  friend class AnimationState;
  const Engine::Animation* animation_ = nullptr;
  int trackIndex_ = 0;
  bool loop_ = false;
  bool completed_ = false;  // a one-shot that reached its end
  float trackTime_ = 0;
};

using TrackEntryRef = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  /// Plays the animation of that name on `track` from its start; null (and an error naming
  /// the skeleton and the name) when the skeleton has none, leaving the track as it was.
  TrackEntryRef SetAnimation(int track, std::string_view name, bool loop);
  /// The entry playing on the track, or null.
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  /// Advances every track by `delta` seconds times the time scales.
  void Update(float delta);
  /// Writes the current animations into the skeleton's bones and slots.
  void Apply(Skeleton& skeleton) const;

  float timeScale = 1.0f;

  Event<TrackEntry&> Start;
  Event<TrackEntry&> Complete;
  Event<TrackEntry&> End;
  Event<TrackEntry&, const EventData&> EventFired;

 private:
  void RaiseEvents(const TrackEntryRef& entry, float from, float to);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<TrackEntryRef> tracks_;
};

}  // namespace Engine
