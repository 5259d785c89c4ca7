// "Tutorial Canvas": the hand pointer's overlay. A canvas of its own, drawn over every screen
// and mini-game canvas (order 900; the advert layer sits above it), holding the pointer and,
// inside it, the hand whose fingertip is the point shown.
#include "content/guidance/GuidanceContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/guidance/TutorialManager.h"

namespace Content {

using Engine::GameObject;

void RegisterTutorialCanvas() {
  Engine::Resources::AddTemplate(
      Zenk::Tutorial::TutorialManager::kTemplateName, [](GameObject& root) {
        root.AddComponent<Engine::RectTransform>();
        auto* scaler = root.AddComponent<Engine::CanvasScaler>();
        scaler->referenceResolution = {1920, 1080};
        scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
        root.AddComponent<Engine::Canvas>();

        GameObject* pointer = GameObject::Create("Pointer", &root);
        auto* pointerRt = pointer->AddComponent<Engine::RectTransform>();
        pointerRt->SetSizeDelta({0, 0});

        // The picture's fingertip, (54, 29) from its top-left in 220x260, is the pivot.
        GameObject* hand = GameObject::Create("Hand", pointer);
        auto* handRt = hand->AddComponent<Engine::RectTransform>();
        handRt->SetSizeDelta({220, 260});
        handRt->SetPivot({54.0f / 220.0f, 1.0f - 29.0f / 260.0f});
        auto* image = hand->AddComponent<Engine::Image>();
        image->SetSprite(Engine::Sprites::Get("TutorialHand"));
        image->raycastTarget = false;  // the child taps what the hand shows, not the hand

        auto* tm = root.AddComponent<Zenk::Tutorial::TutorialManager>();
        tm->pointerTrans = pointerRt;
        tm->imageTrans = handRt;
        tm->vt = {100, -100};
        tm->moveTime = 0.5f;
        tm->sortingLayer = "Default";
        tm->orderInLayer = 900;
        handRt->SetAnchoredPosition(tm->vt);
      });
}

}  // namespace Content
