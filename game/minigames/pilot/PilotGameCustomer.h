// PilotGameCustomer: one of the three customers, on the object of its CharacterControl. At the
// counter it walks in, waits for the map menu, keeps the destination and the ticket chosen for
// it and walks off. In the cabin it sits in its ticket's seat, thinks of its destination's
// map, and its bubble is tapped: bound for the pilot's announcement, it jumps off the seat and
// leaves; otherwise it slumps sadly for a moment.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "game/characters/CharacterControl.h"

namespace Game::Scripts::Pilot {

class PilotGameQuestion;

class PilotGameCustomer : public Engine::Behaviour {
 public:
  /// From the call to the counter: the walk in, and the map menu.
  static constexpr float kWalkInSeconds = 2.0f;
  static constexpr float kMenuDelaySeconds = 2.5f;
  /// After a tap: how long a wrong tap blocks this passenger; a right one: the jump, the run
  /// out, and the time it blocks this passenger in all.
  static constexpr float kSadSeconds = 2.0f;
  static constexpr float kJumpSeconds = 1.0f;
  static constexpr float kRunOutSeconds = 2.0f;
  static constexpr float kLeaveBlockSeconds = 2.0f;

  // Scene data.
  /// The passenger's bubble in the cabin, the tap target (hidden until seated).
  Engine::Ref<PilotGameQuestion> question;
  /// The character on its own object (taken from there when the scene leaves it out).
  Engine::Ref<Anim::CharacterControl> characterControl;

  /// Walks in to the counter; 2.5 s after the call the map menu slides in.
  void ShowCustomer();
  /// Leaves towards its second end marker in `duration` seconds, turned round first if asked.
  void CharacterOut(bool turnAround, float duration);
  /// Takes `item` into the left or the right hand.
  void TakeItem(bool isLeft, Engine::Transform* item);

  // Seating, in the cabin.
  /// Shows the character in its seated loop (logs "sit idle").
  void CharacterSitIdle();
  /// Puts the character at the world point `pos` 0.1 s from now.
  void SetCharacterPos(Engine::Vec3 pos);
  /// Where it jumps to when it leaves its seat.
  void SetJumpPos(Engine::Transform* marker) { endPosJump_ = Engine::Ref(marker); }
  /// Its bubble shows up with its destination's map.
  void ShowThoughtBubble();

  /// A tap on its bubble, judged against the cabin's announcement (ignored while the last tap
  /// on it is still being answered).
  void QuestionClick();

  int IDMap() const { return idMap_; }
  void SetIDMap(int id) { idMap_ = id; }
  /// The ticket taken at the counter: it names the seat (-1: none yet).
  int TicketId() const { return ticketId_; }
  void SetTicketId(int id) { ticketId_ = id; }
  /// The destination's map picture, shown in its bubble.
  const Engine::SpriteRef& SpriteMap() const { return spriteMap_; }
  void SetSpriteMap(Engine::SpriteRef sprite) { spriteMap_ = std::move(sprite); }
  /// The destination's announcement picture, compared with the pilot's.
  const Engine::SpriteRef& QuestionMap() const { return questionMap_; }
  void SetQuestionMap(Engine::SpriteRef sprite) { questionMap_ = std::move(sprite); }
  /// True while a tap on it is being answered.
  bool IsClicked() const { return characterClicked_; }
  Engine::Transform* JumpPos() const { return endPosJump_.Get(); }

 protected:
  void Awake() override;

 private:
  void Leave();

  int idMap_ = -1;
  int ticketId_ = -1;
  Engine::SpriteRef spriteMap_;
  Engine::SpriteRef questionMap_;
  Engine::Ref<Engine::Transform> endPosJump_;
  bool characterClicked_ = false;
};

}  // namespace Game::Scripts::Pilot
