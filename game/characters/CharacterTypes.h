// The three enumerations of a character: who it is, its outfit, its animation states. They
// are nested in CharacterControl as CharacterControl::CharacterType, ::SkinAnim and
// ::StateAnim; defined here so that AnimControl can use them without CharacterControl.
#pragma once

namespace Game::Scripts::Anim {

enum class CharacterType { Ruddle = 0, Tobbin = 1, Zimsy = 2, Gorlin = 3, Nuxie = 4, Fenwy = 5 };

/// The outfit (CharacterControl::SkinAnim).
enum class CharacterSkin {
  Default = 0,
  Doctor = 1,
  Fireman = 2,
  Police = 3,
  Supermarket = 4,
  Teacher = 5,
  TrainDriver = 6,
};

enum class StateAnim {
  EXCITED = 0,
  SHAKE_HEAD = 1,
  RUN = 2,
  JUMP = 3,
  IDLE = 4,
  HIGH_JUMP = 5,
  JUMP_WIN = 6,
  HIDE = 7,
  SAD_IDLE = 8,
  WAIT_ANSWER = 9,
  CloudIn = 10,
  CloudOut = 11,
  ChickenIdle = 12,
  ChickenNape = 13,
  CHEER = 14,
  WAG_TAIL = 15,
  RUN_HAPPY = 16,
  MOVE_PUSH = 17,
  SIT_IDLE = 18,
  SIT_SAD = 19,
  HAND_CLAP = 20,
  MY_EYE = 21,
  WALK_SAD = 22,
};

}  // namespace Game::Scripts::Anim
