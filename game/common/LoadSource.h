// LoadSource: every named resource of the game goes through here. Object templates come back as
// the template (copy it with Engine::Instantiate), data assets as the loaded asset.
#pragma once

#include <vector>

#include <string_view>
#include <type_traits>
#include "engine/render/Sprite.h"

#include "engine/core/Resources.h"

namespace Zenk::Common {

class LoadSource {
 public:
  /// A record holding an array of sprites (a picture set kept in one asset).
  struct SpriteArr {
    std::vector<Engine::SpriteRef> spriteArr;
  };

  /// The resource of type T named `path`, or null when there is none. T = Engine::Template
  /// gives the template (a TemplateRef); any other T the data asset parsed into T.
  template <class T>
  static auto LoadObject(std::string_view path) {
    if constexpr (std::is_same_v<T, Engine::Template>) {
      return Engine::Resources::LoadTemplate(path);
    } else {
      return Engine::Resources::Load<T>(path);
    }
  }
};

}  // namespace Zenk::Common
