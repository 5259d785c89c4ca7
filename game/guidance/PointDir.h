// PointDir: on a path point, the drag direction allowed from that point on (see DragFollowPath).
#pragma once

#include "engine/core/Component.h"

namespace Zenk::ActionLib {

class PointDir : public Engine::Component {
 public:
  enum class DirOption { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

  DirOption dir = DirOption::None;

  DirOption Dir() const { return dir; }
  void SetDir(DirOption d) { dir = d; }
};

}  // namespace Zenk::ActionLib
