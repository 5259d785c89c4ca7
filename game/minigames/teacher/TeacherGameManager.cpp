/*
 * Drives the teacher game as a chain of timed steps. Start waits and calls StartGame, which picks
 * a question, deals the options and schedules OpenAnswers. A tap enters through CheckItem and goes
 * to Right or Wrong; Right leads to Cheer, then RemoveItem, which counts the score and either
 * calls StartGame again or wins the game. The flag isClicked_ closes the answers between a right
 * answer and the next OpenAnswers, and sprites shrinks by one picture per question.
 */
#include "game/minigames/teacher/TeacherGameManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/minigames/kit/MiniGame.h"

namespace Game::Scripts::Teacher {

using Anim::CharacterControl;
using Engine::GameObject;
using Engine::Image;
using Engine::SpriteRef;
using Zenk::Common::TweenManager;

namespace {

/// A picture to ask or offer: not empty, and not the grey panel of a picture that is missing.
bool Usable(const SpriteRef& picture) {
  return picture && !picture->Empty() && !picture->IsPlaceholder();
}

/// The picture of a bubble: the image on its first child.
Image* PictureOf(GameObject* bubble) {
  return bubble && bubble->ChildCount() > 0 ? bubble->Child(0)->GetComponent<Image>() : nullptr;
}

/// Takes a picture at random out of `list`.
SpriteRef TakeAtRandom(std::vector<SpriteRef>& list) {
  // The list must not be empty; both uses in StartGame test for that first. The picture is copied
  // out before the erase, which shifts the later entries down.
  const int k = Engine::Random::Range(0, static_cast<int>(list.size()));
  SpriteRef picked = list[static_cast<size_t>(k)];
  list.erase(list.begin() + k);
  return picked;
}

}  // namespace

void TeacherGameManager::Start() {
  Kit::RefreshBanner();
  // Each puzzle uses up one picture, and the last one still needs three wrong options beside its
  // question. With maxScore 8 that makes 11: seven are gone before the eighth puzzle, leaving 4.
  // The clamp keeps a negative maxScore from wrapping to a huge size_t. A shortage is only logged,
  // and the game goes on.
  const size_t needed = static_cast<size_t>(std::max(maxScore, 0)) + 3;
  if (const size_t have = WorkingList().size(); have < needed) {
    Engine::Log::Error(fmt::format(
        "TeacherGameManager: the picture pool holds {} different pictures; {} puzzles need {}",
        have, maxScore, needed));
  }
  // The help is only configured here. OpenAnswers arms it for each puzzle and Right disarms it.
  if (Kit::IdleHelp* help = idleHelp.Get()) {
    help->waitSeconds = definition.helpSeconds;
    help->prompt = raiseHandVoice;
    help->onHelp = Engine::Bind(this, &TeacherGameManager::BumpBoard);
  }
  TweenManager::Instance()->TweenDelay(definition.startDelaySeconds,
                                       Engine::Bind(this, &TeacherGameManager::StartGame), true);
}

// Builds a fresh list on each call, so StartGame can take pictures out of it without touching
// sprites. Repeated entries count once, which keeps two bubbles from showing the same picture.
std::vector<SpriteRef> TeacherGameManager::WorkingList() const {
  std::vector<SpriteRef> working;
  for (const SpriteRef& picture : sprites) {
    if (Usable(picture) && std::find(working.begin(), working.end(), picture) == working.end()) {
      working.push_back(picture);
    }
  }
  return working;
}

void TeacherGameManager::StartGame() {
  if (bubbles.empty()) {
    Engine::Log::Error("TeacherGameManager: no bubbles to show the pictures in");
    return;
  }
  std::vector<SpriteRef> working = WorkingList();
  if (working.empty()) {
    // Nothing left to ask: the child has answered all there was, so the game is won.
    Engine::Log::Error("TeacherGameManager: the picture pool has no picture left to ask");
    Kit::WinGame(CharacterControl::SkinAnim::Teacher, "TeacherGameManager");
    return;
  }
  // Taking the question out of the working list keeps it from being dealt again as a wrong option.
  // The erase below then removes every equal entry from the lasting pool, duplicates included.
  question_ = TakeAtRandom(working);
  std::erase(sprites, question_);  // asked at most once per game
  const size_t others = bubbles.size() - 1;
  // With four bubbles, others is 3. If one picture is left after the question is taken, up to two
  // asked pictures are added.
  if (working.size() < others) {
    // Too few pictures left for different options: pictures already asked stand in (they are
    // never asked again).
    Engine::Log::Error(
        "TeacherGameManager: the picture pool ran short; asked pictures return "
        "as options");
    for (const SpriteRef& old : asked_) {
      if (working.size() >= others) break;
      if (std::find(working.begin(), working.end(), old) == working.end()) working.push_back(old);
    }
  }
  // Recorded only after the refill above, so the current question cannot come back as one of its
  // own wrong options.
  asked_.push_back(question_);

  const size_t right =
      static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(bubbles.size())));
  rightBubble_ = bubbles[right];
  for (size_t k = 0; k < bubbles.size(); ++k) {
    GameObject* bubble = bubbles[k].Get();
    if (!bubble) continue;
    // Hidden before the sprite changes, so the new picture is first seen when the bubble grows.
    bubble->transform()->SetLocalScale(Engine::Vec3(0));
    Image* picture = PictureOf(bubble);
    if (!picture) continue;
    // Wrong options are drawn without replacement. If the list runs out, the bubble gets no
    // picture and the growth loop below skips it, leaving it at scale 0.
    SpriteRef shown = k == right ? question_ : (working.empty() ? nullptr : TakeAtRandom(working));
    picture->SetSprite(shown);
    if (shown) picture->SetNativeSize();
  }

  if (boardFlip) boardFlip->CalculateFlip(question_);
  TweenManager::Instance()->TweenDelay(
      definition.promptDelaySeconds,
      Engine::Bind(this,
                   [](TeacherGameManager* self) {
                     Own::AudioManager::Ins()->PlayCustomAudio(self->raiseHandVoice);
                   }),
      true);

  Engine::Sequence s = Engine::Tweens::NewSequence();
  // Answers open as the first bubble starts to grow, not when all are shown. With the defaults and
  // four bubbles, growth starts at 1.2, 1.7, 2.2 and 2.7 s, and the last one ends at 3.2 s.
  s.InsertCallback(definition.setUpSeconds, Engine::Bind(this, &TeacherGameManager::OpenAnswers));
  for (size_t k = 0; k < bubbles.size(); ++k) {
    GameObject* bubble = bubbles[k].Get();
    Image* picture = PictureOf(bubble);
    if (!picture || !picture->sprite()) continue;  // a bubble without a picture stays hidden
    s.Insert(definition.setUpSeconds + definition.growSeconds * static_cast<float>(k),
             Engine::TransformTweens::Scale(bubble->transform(), Engine::Vec3(1),
                                            definition.growSeconds));
  }
  s.SetTarget(this);
}

// Climbs from the picture to its bubble and on to the student's group, then reads the group's
// first child. Changing that nesting in the scene breaks the lookup. A null picture gives null
// without a log line.
CharacterControl* TeacherGameManager::StudentOf(Image* picture) {
  GameObject* bubble = picture ? picture->gameObject()->Parent() : nullptr;
  GameObject* group = bubble ? bubble->Parent() : nullptr;
  CharacterControl* student = group && group->ChildCount() > 0
                                  ? group->Child(0)->GetComponent<CharacterControl>()
                                  : nullptr;
  if (!student && picture) {
    Engine::Log::Error("TeacherGameManager: no student owns the picture \"" +
                       picture->gameObject()->Name() + "\"");
  }
  return student;
}

void TeacherGameManager::CheckItem(Image* item) {
  if (!item) return;
  // Looked up before the isClicked_ test, so a picture without a student is logged even when the
  // tap is ignored.
  CharacterControl* student = StudentOf(item);
  if (isClicked_) return;
  // Before the first puzzle nothing is asked: an empty picture never matches.
  if (question_ && item->sprite() == question_) {
    Right(item, student);
  } else {
    Wrong(item, student);
  }
}

// Reopens what Right closed. It needs rightBubble_ from the current StartGame, since the help
// points at that bubble.
void TeacherGameManager::OpenAnswers() {
  isClicked_ = false;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Arm(rightBubble_.Get());
}

void TeacherGameManager::BumpBoard() {
  if (boardFlip && boardFlip->question) {
    TweenManager::Instance()->ScaleConfirm(boardFlip->question->transform());
  }
}

// Closing the answers first matters: a second accepted tap would queue another Cheer and
// RemoveItem, and the puzzle would be scored twice.
void TeacherGameManager::Right(Image* item, CharacterControl* student) {
  isClicked_ = true;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  if (student) student->HandClap();
  Own::AudioManager::Ins()->PlayCustomAudio(correct);
  ShowTick(item->transform()->Position());
  TweenManager::Instance()->TweenDelay(definition.cheerDelaySeconds,
                                       Engine::Bind(this, &TeacherGameManager::Cheer), true);
}

// Leaves isClicked_, the score and the help's arming alone, so the child can try again at once.
void TeacherGameManager::Wrong(Image* item, CharacterControl* student) {
  if (teacher) teacher->AnimSad();
  Own::AudioManager::Ins()->PlayCustomAudio(fail);
  TweenManager::Instance()->ShakeFail(item->transform());
  if (student) student->AnimSad();
}

void TeacherGameManager::Cheer() {
  if (teacher) teacher->Cheer();
  if (boardFlip) boardFlip->SetColorQuestion(false);
  TweenManager::Instance()->TweenDelay(definition.removeDelaySeconds,
                                       Engine::Bind(this, &TeacherGameManager::RemoveItem), true);
}

void TeacherGameManager::ShowTick(Engine::Vec3 pos) {
  Image* mark = tick.Get();
  if (!mark) return;
  // Emptied before it moves, so a tick still filled from earlier does not flash at the new place.
  mark->SetFillAmount(0);
  mark->transform()->SetPosition(pos);
  TweenManager::Instance()->TweenFillImageTime(mark, 1, definition.tickSeconds);
}

void TeacherGameManager::HideTick() {
  if (Image* mark = tick.Get())
    TweenManager::Instance()->TweenFillImageTime(mark, 0, definition.tickSeconds);
}

void TeacherGameManager::RemoveItem() {
  Engine::Sequence s = Engine::Tweens::NewSequence();
  if (Image* mark = tick.Get())
    s.Insert(0, Engine::UiTweens::FillAmount(mark, 0, definition.tickSeconds));
  for (size_t k = 0; k < bubbles.size(); ++k) {
    if (GameObject* bubble = bubbles[k].Get()) {
      // Four bubbles start shrinking at 0, 0.3, 0.6 and 0.9 s and are gone at 1.2 s, before the
      // step at 2.0 s. When tuning, keep the bubble count times shrinkSeconds below
      // nextPuzzleSeconds, or the next puzzle begins during the shrinking.
      s.Insert(definition.shrinkSeconds * static_cast<float>(k),
               Engine::TransformTweens::Scale(bubble->transform(), Engine::Vec3(0),
                                              definition.shrinkSeconds));
    }
  }
  // The score rises here rather than in Right, so Score() lags behind the tap. With maxScore 8, a
  // score of 7 starts another puzzle and 8 wins. A maxScore of 0 or less wins after the first
  // right answer.
  s.InsertCallback(definition.nextPuzzleSeconds, Engine::Bind(this, [](TeacherGameManager* self) {
                     ++self->score_;
                     if (self->score_ < self->maxScore) {
                       self->StartGame();
                     } else {
                       Kit::WinGame(CharacterControl::SkinAnim::Teacher, "TeacherGameManager");
                     }
                   }));
  s.SetTarget(this);
}

}  // namespace Game::Scripts::Teacher
