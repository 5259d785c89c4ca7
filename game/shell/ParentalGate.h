// ParentalGate: a grown-up's task before anything that leaves the game or changes a setting. It
// asks for the product of two one-digit numbers (2 to 9, a new pair each time it opens), typed
// on a number pad and confirmed; a child who cannot multiply gets through only by a lucky guess
// of two digits in about a hundred. The right answer closes the gate and runs what was waiting
// behind it; a wrong answer (or none) closes it and nothing happens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::GrownUps {

class ParentalGate : public Engine::Behaviour {
 public:
  static constexpr int kLowest = 2;
  static constexpr int kHighest = 9;
  static constexpr size_t kMaxDigits = 2;

  // Scene data.
  /// "7 × 8": the two numbers and the multiplication sign.
  Engine::Ref<Engine::Text> question;
  /// The digits typed so far.
  Engine::Ref<Engine::Text> answer;
  /// The number pad: keys[d] types the digit d.
  std::vector<Engine::Ref<Engine::Button>> keys;
  Engine::Ref<Engine::Button> okButton;
  /// Closes the gate without an answer (optional).
  Engine::Ref<Engine::Button> closeButton;

  /// Opens the gate with a new question; `onPassed` runs once the right answer is given. Asking
  /// while it is open replaces what waits behind it and keeps the question.
  void Ask(std::function<void()> onPassed);
  /// Closes the gate; what waited behind it does not run.
  void Close();
  bool IsOpen() const;
  /// Types a digit (ignored past two digits).
  void Press(int digit);
  /// Checks the typed answer: right runs what waited, wrong closes the gate.
  void Confirm();

  int Left() const { return left_; }
  int Right() const { return right_; }
  const std::string& Typed() const { return typed_; }

 protected:
  void Awake() override;

 private:
  void NewQuestion();
  void ShowTyped();
  std::function<void()> onPassed_;
  int left_ = 0, right_ = 0;
  std::string typed_;
  bool wired_ = false;
};

}  // namespace Game::Scripts::GrownUps
