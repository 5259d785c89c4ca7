// A small skeleton for tests: a root, a body, a head (on the body) and an arm, four slots, an
// outfit skin, and animations with rotate, translate, scale, attachment and colour keys and
// events. Pictures are made in code (texture sizes without pixels), so no bake is needed.
#pragma once

#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"

namespace TestSupport {

inline void AddSkeletonPictures() {
  auto add = [](const char* name, int w, int h) {
    if (Engine::Sprites::Has(name)) return;
    Engine::SpriteDef def;
    def.name = name;
    def.texture = std::make_shared<Engine::Texture>(name, w, h);
    def.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    Engine::Sprites::Add(def);
  };
  add("TestBody", 100, 200);
  add("TestHead", 160, 160);
  add("TestEyesOpen", 80, 30);
  add("TestEyesClosed", 80, 10);
  add("TestArm", 30, 120);
  add("TestCoat", 110, 210);
}

inline const char* kLollyJson = R"({
  "skeleton": "Lolly",
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 100, "length": 200 },
    { "name": "head", "parent": "body", "y": 200 },
    { "name": "arm", "parent": "body", "x": 50, "y": 150, "rotation": -90 }
  ],
  "slots": [
    { "name": "arm", "bone": "arm", "attachment": "arm" },
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "head", "bone": "head", "attachment": "head" },
    { "name": "eyes", "bone": "head", "attachment": "EyesOpen", "color": "#FF000080" }
  ],
  "skins": {
    "default": {
      "arm": { "arm": { "picture": "TestArm", "pivot": [0.5, 1.0] } },
      "body": { "body": { "picture": "TestBody", "pivot": [0.5, 0.0] } },
      "head": { "head": { "picture": "TestHead" } },
      "eyes": {
        "EyesOpen": { "picture": "TestEyesOpen", "y": 10 },
        "EyesClosed": { "picture": "TestEyesClosed", "y": 10 }
      }
    },
    "_doctor": {
      "body": { "body": { "picture": "TestCoat", "pivot": [0.5, 0.0] } }
    },
    "_default": {}
  },
  "animations": {
    "IDLE": {
      "duration": 2,
      "bones": {
        "head": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 10 },
                              { "time": 2, "value": 0 } ] }
      },
      "slots": {
        "eyes": { "attachment": [ { "time": 1.5, "name": "EyesClosed" },
                                  { "time": 1.6, "name": "EyesOpen" } ] }
      },
      "events": [ { "time": 0.5, "name": "a" }, { "time": 1.5, "name": "b" } ]
    },
    "JUMP": {
      "bones": {
        "body": { "translate": [ { "time": 0, "curve": "stepped" }, { "time": 0.5, "y": 40 },
                                 { "time": 1, "y": 0 } ],
                  "scale": [ { "time": 0, "x": 1, "y": 1, "curve": "InOutSine" },
                             { "time": 1, "x": 2, "y": 0.5 } ] }
      },
      "slots": { "body": { "color": [ { "time": 0, "color": "#FFFFFF" },
                                      { "time": 1, "color": "#000000" } ] } },
      "events": [ { "time": 1, "name": "land" } ]
    }
  }
})";

/// Registers the pictures and the skeleton "skeletons/Lolly" (as text).
inline void AddLolly() {
  AddSkeletonPictures();
  Engine::Resources::AddJson("skeletons/Lolly", kLollyJson);
}

}  // namespace TestSupport
