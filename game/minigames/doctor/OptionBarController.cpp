/*
 * Fills a row of answer slots with one right and several wrong pictures, and animates the bar and
 * its slots apart from each other. SetSpriteRandom has to run before ShowImage, which pops in just
 * the slots that hold a sprite by then. The bar's own scale multiplies that of the slots, so a
 * slot is seen only when both have grown.
 */
#include "game/minigames/doctor/OptionBarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Doctor {

using Engine::Image;
using Engine::TransformTweens;

void OptionBarController::SetSpriteRandom(const Engine::SpriteRef& correctSprite,
                                          const std::vector<Engine::SpriteRef>& other) {
  std::vector<Image*> working;
  // Dead references are dropped first, so the right picture cannot be drawn into a missing slot.
  for (const Engine::Ref<Image>& slot : listImage) {
    if (Image* image = slot.Get()) working.push_back(image);
  }
  if (working.empty()) {
    Engine::Log::Error("OptionBarController: the option bar has no slot to show the answers in");
    rightSlot_ = nullptr;
    return;
  }
  // The result is used as an index unchecked, so it must stay below the size: 0 to 3 for four
  // slots.
  const int right = Engine::Random::Range(0, static_cast<int>(working.size()));
  working[static_cast<size_t>(right)]->SetSprite(correctSprite);
  rightSlot_ = working[static_cast<size_t>(right)];
  // Taking the right slot out leaves the others in order: with four slots and right = 1, other[0],
  // other[1] and other[2] go to slots 0, 2 and 3.
  working.erase(working.begin() + right);
  for (size_t k = 0; k < working.size(); ++k) {
    working[k]->SetSprite(k < other.size() ? other[k] : nullptr);
  }
}

void OptionBarController::ShowOptionBar() {
  Engine::Tweens::Kill(transform());
  TransformTweens::Scale(transform(), Engine::Vec3(1), kBarSeconds).SetEase(Engine::Ease::OutBack);
}

void OptionBarController::HideOptionBar() {
  Engine::Tweens::Kill(transform());
  TransformTweens::Scale(transform(), Engine::Vec3(0), kBarSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete(Engine::Bind(this, [](OptionBarController* self) {
        // Zeroed only after the bar has shrunk, so the slots don't vanish early and the next
        // ShowImage starts from scale 0.
        for (const Engine::Ref<Image>& slot : self->listImage) {
          if (Image* image = slot.Get()) image->transform()->SetLocalScale(Engine::Vec3(0));
        }
      }));
}

void OptionBarController::ShowImage() {
  for (size_t k = 0; k < listImage.size(); ++k) {
    Image* slot = listImage[k].Get();
    if (!slot) continue;
    Engine::Tweens::Kill(slot->transform());
    if (!slot->sprite()) continue;  // nothing to offer in it: it stays hidden
    // The delay follows the list index, so a skipped slot still leaves its 0.3 s gap; slot 3
    // starts at 0.9 s.
    TransformTweens::Scale(slot->transform(), Engine::Vec3(1), kSlotSeconds)
        .SetDelay(kSlotSeconds * static_cast<float>(k))
        .SetEase(Engine::Ease::OutBack);
  }
}

void OptionBarController::HideImage() {
  for (size_t k = 0; k < listImage.size(); ++k) {
    Image* slot = listImage[k].Get();
    if (!slot) continue;
    TransformTweens::Scale(slot->transform(), Engine::Vec3(0), kSlotSeconds)
        .SetDelay(kSlotSeconds * static_cast<float>(k))
        .SetEase(Engine::Ease::InBack);
  }
}

void OptionBarController::SetUpEditor() {
  Engine::GameObject* bar = gameObject();
  for (size_t k = 0; k < bar->ChildCount(); ++k) {
    Engine::GameObject* item = bar->Child(k);
    item->SetName("Item_" + std::to_string(k + 1));
    // A child without an image is renamed all the same but does not join the list.
    if (auto* image = item->GetComponent<Image>()) listImage.push_back(Engine::Ref(image));
  }
}

}  // namespace Game::Scripts::Doctor
