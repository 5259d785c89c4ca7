/*
 * Registers the shell's templates: the loading canvas, two loading animations, the audio player
 * and two objects that carry a single component. Each builder receives the template's root object,
 * adds components to it and, where needed, creates children and stores them in those components'
 * fields. Templates whose class defines kTemplateName are registered under that constant; the two
 * animations use literal names, which code loading them must match exactly.
 */
#include "content/shell/ShellTemplates.h"

#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioPlayer.h"
#include "game/common/DDOL.h"
#include "game/shell/AnimLoadScene.h"
#include "game/shell/AnimLoadSceneDemo.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"

namespace Content::Shell {

namespace {

using Engine::GameObject;

// The covering panel with its three decorations where the panel's calm band leaves room.
void BuildLoadSceneAnim(GameObject& root) {
  Frame(&root);
  auto* anim = root.AddComponent<Game::Scripts::Anim::AnimLoadScene>();
  Engine::Image* panel = Background("LoadPanel", &root, "LoadPanel");
  // Background turns taps off, so this has to come after that call.
  panel->raycastTarget = true;  // over the whole window
  auto* group = panel->gameObject()->AddComponent<Engine::CanvasGroup>();
  anim->panelCanvas = group;
  // The art points hold although the parent is the panel, because the panel is itself centred on
  // the reference frame: {960, 560} ends up 20 pixels below its centre.
  anim->wf1 = PlaceImage("LoadSun", panel->gameObject(), "LoadSun", {600, 430})->gameObject();
  anim->wf2 = PlaceImage("LoadCloud", panel->gameObject(), "LoadCloud", {960, 560})->gameObject();
  anim->wf3 =
      PlaceImage("LoadBalloon", panel->gameObject(), "LoadBalloon", {1330, 470})->gameObject();
  // The search starts at the panel's own object, so the panel's image has to be skipped. It must
  // run after the decorations are placed, as PlaceImage leaves their raycastTarget untouched.
  for (Engine::Image* image : panel->gameObject()->GetComponentsInChildren<Engine::Image>(true)) {
    if (image != panel) image->raycastTarget = false;  // the panel alone blocks taps
  }
}

void BuildLoadSceneAnimDemo(GameObject& root) {
  Frame(&root);
  auto* anim = root.AddComponent<Zenk::Common::AnimLoadSceneDemo>();
  Engine::Image* panel = Background("LoadPanel", &root, "LoadPanel");
  panel->raycastTarget = true;
  anim->panelCanvas = panel->gameObject()->AddComponent<Engine::CanvasGroup>();
}

void BuildLoadSceneCanvas(GameObject& root) {
  // MakeCanvas creates its own object, while a template has to fill the root it is given, so the
  // scaler settings are repeated here. Keep them equal to MakeCanvas's, or this canvas will scale
  // differently from the scenes'.
  root.AddComponent<Engine::RectTransform>();
  auto* scaler = root.AddComponent<Engine::CanvasScaler>();
  scaler->referenceResolution = kReference;
  scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
  root.AddComponent<Engine::Canvas>();
  root.AddComponent<Zenk::Common::LoadSceneManager>();
}

// Two mixers, each with one group whose volume follows its exposed parameter.
void BuildAudioPlayer(GameObject& root) {
  auto* player = root.AddComponent<Zenk::Audio::AudioPlayer>();
  auto sound = Engine::AudioMixer::Create("Sound");
  sound->ExposeParameter("SoundVol", 0.0f);
  auto music = Engine::AudioMixer::Create("Music");
  music->ExposeParameter("MusicVol", 0.0f);
  // Both lists run sound first, then music, so an index means the same in each. The parameter name
  // given to AddGroup must equal the one exposed on that mixer above, or the group has no volume
  // to follow.
  player->audioMixer = {sound, music};
  player->audioMixerGroups = {sound->AddGroup("Sound", "SoundVol"),
                              music->AddGroup("Music", "MusicVol")};
}

}  // namespace

void RegisterTemplates() {
  Engine::Resources::AddTemplate(Zenk::Common::DDOL::kTemplateName,
                                 [](GameObject& root) { root.AddComponent<Zenk::Common::DDOL>(); });
  Engine::Resources::AddTemplate(Game::Scripts::MasterManager::kTemplateName, [](GameObject& root) {
    root.AddComponent<Game::Scripts::MasterManager>();
  });
  Engine::Resources::AddTemplate(Zenk::Common::LoadSceneManager::kTemplateName,
                                 BuildLoadSceneCanvas);
  Engine::Resources::AddTemplate("Load scene anim", BuildLoadSceneAnim);
  Engine::Resources::AddTemplate("Load scene anim demo", BuildLoadSceneAnimDemo);
  Engine::Resources::AddTemplate(Zenk::Audio::AudioPlayer::kTemplateName, BuildAudioPlayer);
}

}  // namespace Content::Shell
