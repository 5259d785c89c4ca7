// BoardControl: one eye chart of the doctor game (AnimalBoard, FurnitureBoard and VehicleBoard
// mark its three kinds). A tap on it asks the board manager to choose it; while it is played it
// draws the questions: a picture of the row the child has reached, and wrong options from the
// chart's other pictures.
//
// Scene layout relied on: the chart's rows are in `rows`, top first; the direct children of a
// row are its cells, and the first child of a cell is the picture (an image). A row's
// horizontal scale is its size on the chart, and sizes the marker.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Doctor {

class BoardControl : public Engine::Behaviour {
 public:
  // Scene data.
  /// The picture objects wrong options are drawn from (the chart's own); empty entries are
  /// skipped.
  std::vector<Engine::Ref<Engine::GameObject>> listQuestion;
  /// The chart's rows, top first (see the layout above).
  std::vector<Engine::Ref<Engine::GameObject>> rows;
  /// Where the chart rests while the charts are offered.
  Engine::Ref<Engine::Transform> defaultPos;
  /// The chart's own picture; nothing reads it.
  Engine::SpriteRef question;

  const std::vector<Engine::Ref<Engine::GameObject>>& ListQuestion() const { return listQuestion; }
  void SetListQuestion(std::vector<Engine::Ref<Engine::GameObject>> list) {
    listQuestion = std::move(list);
  }
  Engine::Transform* DefaultPos() const { return defaultPos.Get(); }
  void SetDefaultPos(Engine::Transform* pos) { defaultPos = pos; }

  /// A tap on the chart: reports "Doctor_show_board_" + its name (every tap, also one that is
  /// ignored), then BoardManager::ShowBoard with this chart.
  void BoardClick();
  /// Draws a question from the row DoctorManager::Score() of the rows that can be asked: one of
  /// its pictures at random becomes BoardManager's question (and QuestionPos), and the option
  /// bar gets it with up to three different wrong pictures of `listQuestion`. False (logged)
  /// when that row does not exist.
  bool GetQuestion();
  /// Authoring: appends every direct child of the chart to `rows`, in order. Not called while
  /// the game plays.
  void GetRow();
  /// Does nothing.
  void ScaleBoard() {}

  /// The rows that can be asked, top first: those with at least one picture, at most `most`.
  std::vector<Engine::GameObject*> PlayableRows(int most) const;
  /// The pictures of a row that can be asked (cells without a usable picture are skipped).
  static std::vector<Engine::Image*> PicturesOf(Engine::GameObject* row);
  /// Logs what the chart lacks for a full game (no picture to ask at all, fewer than
  /// `rowsNeeded` rows with a picture, fewer than three wrong options besides an asked
  /// picture). True when it lacks nothing.
  bool CheckLayout(int rowsNeeded) const;

  /// Kills the chart's tweens and its pending step (Schedule).
  void StopTweens();
  /// Runs `fn` after `delay` s of real time unless StopTweens comes first (one step at a time;
  /// a new one replaces the last). Reach objects in `fn` through Bind.
  void Schedule(float delay, std::function<void()> fn);

 protected:
  void Awake() override;

 private:
  /// The usable pictures of `listQuestion` other than the one `asked` and other than any
  /// showing its picture.
  std::vector<Engine::Image*> WrongCandidates(const Engine::Image* asked) const;

  Engine::Tween pending_;
};

}  // namespace Game::Scripts::Doctor
