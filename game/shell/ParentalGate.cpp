/*
 * Runs the gate as a small cycle on its own game object, whose active flag is the open state.
 * Ask() stores the callback, draws a question and shows the object; Press() collects digits;
 * Confirm() compares and closes, and only then runs the callback.
 */
#include "game/shell/ParentalGate.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"

namespace Game::Scripts::GrownUps {

void ParentalGate::Awake() {
  // A second Awake would add every listener again, and one tap would then type its digit twice.
  if (wired_) return;
  wired_ = true;
  for (size_t d = 0; d < keys.size(); ++d) {
    if (Engine::Button* key = keys[d].Get()) {
      key->onClick.Add(Engine::Bind(this, [d](ParentalGate* self) {
        Own::AudioManager::Ins()->PlayButtonAud();
        self->Press(static_cast<int>(d));
      }));
    }
  }
  if (Engine::Button* ok = okButton.Get()) {
    ok->onClick.Add(Engine::Bind(this, [](ParentalGate* self) {
      Own::AudioManager::Ins()->PlayButtonAud();
      self->Confirm();
    }));
  }
  if (Engine::Button* close = closeButton.Get()) {
    close->onClick.Add(Engine::Bind(this, [](ParentalGate* self) {
      Own::AudioManager::Ins()->PlayButtonAud();
      self->Close();
    }));
  }
}

bool ParentalGate::IsOpen() const { return gameObject()->ActiveSelf(); }

void ParentalGate::NewQuestion() {
  const int oldLeft = left_, oldRight = right_;
  // Redraws only when both numbers match the last pair, so 8 × 7 may follow 7 × 8. The fields
  // start at 0, outside the range, so the first draw is accepted.
  do {
    left_ = Engine::Random::Range(kLowest, kHighest + 1);
    right_ = Engine::Random::Range(kLowest, kHighest + 1);
  } while (left_ == oldLeft && right_ == oldRight);
  if (Engine::Text* text = question.Get()) {
    text->SetText(fmt::format("{} \u00d7 {} = ?", left_, right_));
  }
}

void ParentalGate::ShowTyped() {
  if (Engine::Text* text = answer.Get()) text->SetText(typed_);
}

void ParentalGate::Ask(std::function<void()> onPassed) {
  onPassed_ = std::move(onPassed);
  if (IsOpen()) return;
  NewQuestion();
  typed_.clear();
  ShowTyped();
  gameObject()->SetActive(true);
}

void ParentalGate::Close() {
  onPassed_ = nullptr;
  typed_.clear();
  ShowTyped();
  gameObject()->SetActive(false);
}

void ParentalGate::Press(int digit) {
  // Two digits are enough for the largest product, 9 × 9 = 81.
  if (!IsOpen() || digit < 0 || digit > 9 || typed_.size() >= kMaxDigits) return;
  typed_ += static_cast<char>('0' + digit);
  ShowTyped();
}

void ParentalGate::Confirm() {
  if (!IsOpen()) return;
  // The empty check must come first, since std::stoi throws on an empty string. A leading zero is
  // harmless: "08" reads as 8.
  const bool right = !typed_.empty() && std::stoi(typed_) == left_ * right_;
  // Taken out before Close(), which clears onPassed_. Running it last lets the callback call Ask()
  // again without this close undoing it.
  std::function<void()> passed = std::move(onPassed_);
  Close();
  if (!right) {
    Engine::Log::Info("ParentalGate: a wrong answer; the gate closes");
    return;
  }
  if (passed) passed();
}

}  // namespace Game::Scripts::GrownUps
