// Layout of the grown-ups' screens, all in the 1920x1080 reference frame (art points, top-left
// origin) on overlay canvases that stay above every screen: the no-internet dialog at 20000, the
// parental gate and the parents' corner above it at 21000 (the ad card is higher still).
#include "content/grownups/GrownUpsContent.h"

#include <fmt/format.h>

#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/AlphaHit.h"
#include "game/shell/CrossPromo.h"
#include "game/shell/InternetCheckerCanvas.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/ParentsCorner.h"

namespace Content::GrownUps {

using Content::Shell::Anchor;
using Content::Shell::AnchorImage;
using Content::Shell::Frame;
using Content::Shell::Place;
using Content::Shell::PlaceImage;
using Engine::GameObject;
using Game::Scripts::GrownUps::ParentalGate;
using Game::Scripts::GrownUps::ParentsCorner;

// Builds the grown-ups' screens as two templates, each an overlay canvas with its pictures, labels
// and buttons made in code. The builders hand the buttons, labels and panels to fields of
// InternetCheckerCanvas, ParentsCorner, ParentalGate and CrossPromo, so those fields are the link
// between this layout and the behaviour. The from_json overloads turn the promotion asset into the
// list that BuildCrossPromo lays out. Creation order matters: among siblings, later objects lie
// over earlier ones, so each backdrop is made before the panel it sits behind.
void from_json(const Engine::Json& json, PromotedGame& game) {
  // The id and the icon are required: at() throws when either key is missing. The name may be left
  // out and then becomes an empty label text.
  game.id = json.at("id").get<std::string>();
  game.name = json.value("name", std::string());
  game.icon = json.at("icon").get<std::string>();
}
void from_json(const Engine::Json& json, CrossPromotion& promotion) {
  // Each array element goes through the PromotedGame overload, so one entry without an id or icon
  // fails the whole list, not just itself. An empty array is valid and gives no games. Both
  // overloads must stay in the types' own namespace, where the JSON library looks them up by
  // argument type.
  promotion.games = json.at("games").get<std::vector<PromotedGame>>();
}

namespace {

// The corner has to outrank the dialog: the dialog carries a parents' button, and the corner it
// opens would otherwise appear behind the dialog's own block.
constexpr int kCheckerOrder = 20000;
constexpr int kCornerOrder = 21000;
const Engine::Color kInk = Engine::Color::Hex(0x3D2C5C);

/// The root of an overlay canvas that shows the whole reference in any window.
void OverlayCanvas(GameObject& root, int order) {
  root.AddComponent<Engine::RectTransform>();
  auto* scaler = root.AddComponent<Engine::CanvasScaler>();
  scaler->referenceResolution = Content::Shell::kReference;
  // Expand scales by the smaller of the two window ratios, so nothing of the reference is cut off.
  // In a 1280x1024 window the ratios are 0.667 and 0.948; 0.667 is taken and the canvas becomes
  // 1920 x 1536 units, with spare room above and below.
  scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
  auto* canvas = root.AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::Canvas::RenderMode::ScreenSpaceOverlay;
  canvas->SetSortingOrder(order);
}

/// A dimmed cover over the whole window that takes every tap.
Engine::Image* Backdrop(const std::string& name, GameObject* parent, float alpha) {
  // The alpha is separate from the ink colour because covers stack. The credits page lies over the
  // corner's 0.7 cover, so its 0.3 brings the total to 1 - 0.3 x 0.7 = 0.79, where another 0.7
  // would give 0.91.
  Engine::Image* image =
      Content::Shell::FillImage(name, parent, "", {kInk.r, kInk.g, kInk.b, alpha});
  image->extendEdges = true;
  return image;
}

/// A button of the named picture at an art point, shaped by its drawing (AlphaHit).
Engine::Button* PictureButton(const std::string& name, GameObject* parent,
                              const std::string& picture, Engine::Vec2 center,
                              Engine::Vec2 size = {0, 0}) {
  Engine::Image* image = PlaceImage(name, parent, picture, center);
  // The default size {0, 0} keeps the size PlaceImage gave the picture. Only the width is tested,
  // so a size with a zero width is ignored whatever its height.
  if (size.x > 0) Engine::RectTransform::Of(image->gameObject())->SetSizeDelta(size);
  image->gameObject()->AddComponent<Zenk::Common::AlphaHit>();
  return image->gameObject()->AddComponent<Engine::Button>();
}

// The centre is an art point, so the parent should be an object that spans the reference frame.
// The text is no raycast target, which lets a press on it reach whatever lies beneath.
Engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text,
                    Engine::Vec2 center, Engine::Vec2 size, int fontSize,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
  auto* go = GameObject::Create(name, parent);
  Place(go, center, size);
  auto* label = go->AddComponent<Engine::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->SetColor(kInk);
  label->raycastTarget = false;
  return label;
}

/// A panel picture at the given size; it takes no taps (the backdrop under it does).
Engine::Image* Panel(const std::string& name, GameObject* parent, Engine::Vec2 center,
                     Engine::Vec2 size) {
  Engine::Image* panel = PlaceImage(name, parent, "PanelGrownUps", center);
  // The same picture serves panels of very different shapes, from the 420 x 200 answer box to the
  // 1800 x 1000 corner, so the size is set here and not taken from the drawing.
  Engine::RectTransform::Of(panel->gameObject())->SetSizeDelta(size);
  panel->raycastTarget = false;
  return panel;
}

// ---------------------------------------------------------------------------------------------
// The no-internet dialog: the dimmed block, the unplugged cable and the try-again button; no
// words. A parents' button in the window's corner opens the corner, where "play offline" is.
void BuildInternetChecker(GameObject& root) {
  OverlayCanvas(root, kCheckerOrder);
  auto* checker = root.AddComponent<InternetCheckerCanvas>();
  checker->blockImage = Backdrop("InternetBlock", &root, 0.6f);
  auto* dialog = GameObject::Create("InternetDialog", &root);
  Frame(dialog);
  // The block and the dialog are siblings, handed over separately, so the dialog's transform can
  // be moved or scaled without disturbing the cover behind it.
  checker->dialogTrans = dialog->transform();
  Panel("DialogPanel", dialog, {960, 540}, {1040, 760});
  PlaceImage("NoInternet", dialog, "NoInternet", {960, 380})->raycastTarget = false;
  checker->tryAgainButton = PictureButton("BtnTryAgain", dialog, "BtnTryAgain", {960, 740});
  checker->dialogVoice = Engine::AudioClip::Find("voice_no_internet");
  // Being a child of the dialog, the button appears and disappears with it, yet it is anchored to
  // the window's safe area and not to the panel.
  PlaceParentsButton(dialog, "BtnDialogParents");
}

// ---------------------------------------------------------------------------------------------
// The parental gate: "7 × 8 = ?" on the left, the number pad on the right.
ParentalGate* BuildGate(GameObject* root) {
  auto* go = GameObject::Create("ParentalGate", root);
  // The gate itself fills the window so that its backdrop covers everything, while GateFrame
  // inside it keeps the art points of the reference. The corner and the credits page are layered
  // the same way.
  Content::Shell::Fill(go);
  auto* gate = go->AddComponent<ParentalGate>();
  Backdrop("GateBackdrop", go, 0.7f);
  auto* frame = GameObject::Create("GateFrame", go);
  Frame(frame);
  Panel("GatePanel", frame, {960, 540}, {1560, 960});
  Label("GateTitle", frame, "For grown-ups: type the answer", {560, 230}, {700, 120}, 46);
  gate->question = Label("GateQuestion", frame, "", {560, 430}, {700, 180}, 120);
  Panel("GateAnswerBox", frame, {560, 650}, {420, 200});
  gate->answer = Label("GateAnswer", frame, "", {560, 650}, {400, 180}, 120);
  Label("GateHint", frame, "A wrong answer closes this.", {560, 840}, {700, 80}, 36);
  // 1 2 3 / 4 5 6 / 7 8 9 / close 0 OK: 180 px keys, 20 px apart.
  constexpr float kColumns[] = {1180, 1380, 1580};
  constexpr float kRows[] = {210, 410, 610, 810};
  // The list is indexed by digit, so all ten places must exist before the loop assigns into them.
  gate->keys.resize(10);
  for (int d = 0; d <= 9; ++d) {
    // Cells count from the top left, three to a row. Digit 7 takes cell 6, column 0 and row 2, at
    // {1180, 610}. Zero is moved to cell 10, column 1 and row 3, at {1380, 810}, which leaves
    // cells 9 and 11 for close and OK.
    const int cell = d == 0 ? 10 : d - 1;
    const Engine::Vec2 at{kColumns[cell % 3], kRows[cell / 3]};
    const std::string name = fmt::format("GateKey_{}", d);
    Engine::Button* key = PictureButton(name, frame, "GateKey", at);
    auto* digit = GameObject::Create(name + "_Digit", key->gameObject());
    // The digit is a child of its key, so it fills the key instead of being placed by an art point
    // as Label would do.
    Content::Shell::Fill(digit);
    auto* text = digit->AddComponent<Engine::Text>();
    text->SetText(std::to_string(d));
    text->fontSize = 96;
    text->alignment = Engine::TextAnchor::MiddleCenter;
    text->SetColor(kInk);
    text->raycastTarget = false;
    gate->keys[static_cast<size_t>(d)] = key;
  }
  gate->closeButton = PictureButton("BtnCloseGate", frame, "BtnClose", {kColumns[0], kRows[3]});
  // The tick is given the keys' 180 px size explicitly, so that it fits its cell in the grid.
  gate->okButton = PictureButton("GateOk", frame, "Tick", {kColumns[2], kRows[3]}, {180, 180});
  return gate;
}

// ---------------------------------------------------------------------------------------------
// The parents' corner: four switches on the left, the promoted games on the right, the credits.
void BuildSwitchRow(GameObject* frame, Engine::Ref<Engine::Button>& slot, const std::string& name,
                    const std::string& icon, const std::string& label, float y) {
  PlaceImage(name + "Icon", frame, icon, {260, y})->raycastTarget = false;
  Label(name + "Label", frame, label, {560, y}, {420, 150}, 44, Engine::TextAnchor::MiddleLeft);
  // The slot is a reference to one of the corner's fields, so this assignment is what connects the
  // row to ParentsCorner. The off picture is just the starting look; the saved setting isn't read
  // here.
  slot = PictureButton(name, frame, "SwitchOff", {900, y});
}

void BuildCredits(GameObject* root, ParentsCorner* corner) {
  auto* page = GameObject::Create("Credits", root);
  Content::Shell::Fill(page);
  Backdrop("CreditsBackdrop", page, 0.3f);
  auto* frame = GameObject::Create("CreditsFrame", page);
  Frame(frame);
  Panel("CreditsPanel", frame, {960, 540}, {1500, 760});
  Label("CreditsTitle", frame, "Credits", {960, 250}, {1200, 100}, 64);
  Label("CreditsText", frame,
        "Tiny Jobs: code under the MIT License; pictures, sounds, music and video under "
        "CC BY 4.0.\n"
        "Text: the Andika typeface, SIL International (SIL Open Font License 1.1).\n"
        "Pictures of animals, food and toys: Noto Color Emoji, Google (SIL Open Font License "
        "1.1; image sources Apache License 2.0).\n"
        "Voices spoken by eSpeak NG. Built with SDL2, FFmpeg, GLM, nlohmann/json and {fmt}.\n"
        "The games shown under \"Other free games\" are other people's work, free to install; "
        "their pictures here are our own drawings.",
        {960, 590}, {1260, 480}, 38, Engine::TextAnchor::UpperLeft);
  corner->closeCredits = PictureButton("BtnCloseCredits", frame, "BtnClose", {1620, 250});
  // The whole page is handed over, backdrop included, so showing or hiding this one object covers
  // or frees the corner beneath it.
  corner->creditsPanel = page;
}

void BuildCrossPromo(GameObject* frame) {
  Label("PromoTitle", frame, "Other free games", {1390, 160}, {700, 80}, 48);
  Label("PromoHint", frame, "A tap starts one, or shows it in the software centre.", {1390, 225},
        {820, 50}, 30);
  auto* panel = GameObject::Create("CrossPromo", frame);
  Frame(panel);
  auto* promo = panel->AddComponent<CrossPromo>();
  // The entries get a parent of their own, which is what CrossPromo receives as its content. The
  // name labels are not put there.
  auto* content = GameObject::Create("CrossPromoContent", panel);
  Frame(content);
  promo->content = content->transform();
  const CrossPromotion* list = Engine::Resources::Load<CrossPromotion>(kCrossPromotionAsset);
  if (!list) {
    Engine::Log::Error(fmt::format(
        "The data asset \"{}\" is missing or unusable; the parents' corner promotes no game",
        kCrossPromotionAsset));
    // The title, the hint and the empty content object already exist at this point, so the corner
    // still opens normally, just without entries.
    return;
  }
  // Three to a row, 200 px icons, their names under them.
  constexpr float kColumns[] = {1150, 1390, 1630};
  constexpr float kRows[] = {380, 660};
  // The grid has 3 x 2 places, and a seventh game would index past the end of kRows. With eight
  // games in the asset the first six are shown and the other two dropped.
  const size_t count = std::min<size_t>(list->games.size(), 6);
  for (size_t i = 0; i < count; ++i) {
    const PromotedGame& game = list->games[i];
    // Game 4 lands in column 1 and row 1, at {1390, 660}.
    const Engine::Vec2 at{kColumns[i % 3], kRows[i / 3]};
    auto* entry = GameObject::Create(fmt::format("CrossPromoItem_{}", i), content);
    Place(entry, at, {200, 200});
    // No sprite is set on this image; the picture goes into the promo's icon list below.
    auto* image = entry->AddComponent<Engine::Image>();
    entry->AddComponent<Zenk::Common::AlphaHit>();
    auto* item = entry->AddComponent<ItemCrossPromo>();
    item->icon = image;
    item->buttonIcon = entry->AddComponent<Engine::Button>();
    // The icon reaches 100 px below its centre and the label is 60 px high, so an offset of 130
    // puts the label's top edge exactly at the icon's bottom.
    Label(entry->Name() + "_Name", frame, game.name, {at.x, at.y + 130}, {230, 60}, 32);
    // Both lists grow together, once per entry, so index i means the same game in icons, in appIds
    // and among the content's children. Skipping one push would pair later icons with the wrong
    // id.
    promo->icons.push_back(Engine::Sprites::Get(game.icon));
    promo->appIds.push_back(game.id);
  }
}

void BuildParentsCorner(GameObject& root) {
  OverlayCanvas(root, kCornerOrder);
  auto* corner = root.AddComponent<ParentsCorner>();
  corner->switchOn = Engine::Sprites::Get("SwitchOn");
  corner->switchOff = Engine::Sprites::Get("SwitchOff");

  auto* panel = GameObject::Create("ParentsCorner", &root);
  Content::Shell::Fill(panel);
  // The component sits on the root and the panel is a child, so the panel can be switched off
  // while the component stays active.
  corner->panel = panel;
  Backdrop("ParentsBackdrop", panel, 0.7f);
  auto* frame = GameObject::Create("ParentsFrame", panel);
  Frame(frame);
  Panel("ParentsPanel", frame, {960, 540}, {1800, 1000});
  Label("ParentsTitle", frame, "For grown-ups", {560, 120}, {800, 100}, 64);
  BuildSwitchRow(frame, corner->toggleSound, "ToggleSound", "IconSound", "Sound effects", 270);
  BuildSwitchRow(frame, corner->toggleMusic, "ToggleMusic", "IconMusic", "Music", 470);
  BuildSwitchRow(frame, corner->toggleNoAds, "ToggleNoAds", "IconNoAds", "Remove the adverts", 670);
  BuildSwitchRow(frame, corner->toggleOffline, "ToggleOffline", "IconOffline",
                 "Play without internet", 870);
  BuildCrossPromo(frame);
  corner->creditsButton = PictureButton("BtnCredits", frame, "BtnCredits", {1250, 910});
  Label("BtnCreditsLabel", frame, "Credits", {1470, 910}, {220, 80}, 44,
        Engine::TextAnchor::MiddleLeft);
  corner->closeButton = PictureButton("BtnCloseParents", frame, "BtnClose", {1730, 130});

  // The gate and the credits are siblings made after the panel, so both cover it when shown.
  corner->gate = BuildGate(&root);
  BuildCredits(&root, corner);
}

}  // namespace

// Must run before PlaceInternetChecker, which places nothing if its template can't be found.
void RegisterGrownUpsContent() {
  Engine::Resources::AddTemplate(kInternetCheckerTemplate, BuildInternetChecker);
  Engine::Resources::AddTemplate(ParentsCorner::kTemplateName, BuildParentsCorner);
}

void PlaceInternetChecker() {
  if (Engine::TemplateRef tpl = Engine::Resources::LoadTemplate(kInternetCheckerTemplate)) {
    Engine::Instantiate(*tpl, nullptr);
  }
}

GameObject* PlaceParentsButton(GameObject* parent, const std::string& name) {
  GameObject* area = Content::Shell::SafeArea(parent, name + "Area");
  // The anchor {1, 0} is the area's top-right corner, with y pointing down, so the offset puts the
  // button's centre 130 px in from the right edge and 130 px below the top.
  Engine::Image* image = AnchorImage(name, area, "BtnParents", {1, 0}, {-130, 130});
  image->gameObject()->AddComponent<Zenk::Common::AlphaHit>();
  image->gameObject()->AddComponent<Engine::Button>();
  image->gameObject()->AddComponent<Game::Scripts::GrownUps::ParentsButton>();
  return image->gameObject();
}

}  // namespace Content::GrownUps
