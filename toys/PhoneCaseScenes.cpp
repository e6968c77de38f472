// The phone-case toy scenes: two pop-it cases (MobilePopit) and two push-button cases
// (ButtonWalaMobile). Each is one layout on the same frame: the 3D view, the coin counter, home
// (back to the toy hub) and replay, and the phone-case loading card as the scene opens.
#include <string>

#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "platform/services/Preferences.h"
#include "popit2d/MobileCaseManger.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "shell/LoadingOverlay.h"
#include "shell/UIHandler.h"
#include "toys/ButtonWalaMobile.h"
#include "toys/MobilePopit.h"
#include "toys/ToyRig.h"
#include "toys/ToyScenes.h"

namespace ToyScenes {
namespace {

using namespace SceneUi;

const glm::vec3 kCaseCentre{0.0f, -0.5f, 0.0f};
const glm::vec2 kCaseSize{3.3f, 6.0f};

// The frame every phone-case scene shares; `title` names the toy.
void BuildFrame(const std::string& title, glm::vec4 accent, const MaterialRef& backdrop) {
    ToyRig::MakeCamera(ArtKit::Hex(0xF4F0FF));
    ToyRig::MakeBackdrop(backdrop);
    SceneBuilders::MakeSoundService<SoundManager>("SoundManager", SoundClips::Pops(), SoundClips::Interface());

    auto canvas = MakeCanvas("Canvas", 1);
    auto root = canvas->transform();
    auto handler = GameObject::Create("UIHandler")->AddComponent<UIHandler>();
    handler->can = LoadingOverlay::Template(-1, 2.6f);
    MakeButton(root, "HomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160), {-420, kTopRowY},
               {150, 150}, [handler] {
                   if (handler) handler->HomeButton();
               });
    MakeButton(root, "ReplayButton", ArtKit::RoundButton(KitIcon::Replay, ArtKit::Hex(0xFF9F5A), 160),
               {420, kTopRowY}, {150, 150}, [handler] {
                   if (handler) handler->ReloadButton();
               });
    auto heading = MakeText(root, "Title", title, {0, kTopRowY + 20}, {620, 100}, 68, {1, 1, 1, 1});
    heading->outlineColor = accent;
    auto purse = MakeImage(root, "CoinsPanel", ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.85f), 44), {0, kTopRowY - 95},
                           {300, 96}, false);
    MakeImage(purse->transform(), "CoinIcon", ArtKit::Coin(96), {-95, 0}, {74, 74}, false);
    auto coins = MakeText(purse->transform(), "CoinsText", "0", {40, 2}, {180, 80}, 52, Ink());
    GameObject::Create("MobileCaseManger")->AddComponent<MobileCaseManger>()->coinsText = coins;

    // The phone-case loading card: it fills its bar in about 2 s and takes itself away.
    LoadingOverlay::MakeMobileCase(title, accent);
}

// A pop-it case: bubbles in rows over the case, a coin each.
void BuildPopitCase(const std::string& name, const std::string& title, float pitch, const std::vector<glm::vec4>& rows,
                    std::size_t backdrop) {
    BuildFrame(title, rows.front(), ArtKit::BackdropTints()[backdrop]);
    ToyRig::TraySpec spec;
    spec.name = name;
    spec.mesh.shape = ToyShape::PhoneCase;
    spec.mesh.size = kCaseSize;
    spec.mesh.cell = 0.12f;
    spec.mesh.thickness = 0.28f;
    spec.mesh.domeRadius = pitch * 0.37f;
    spec.mesh.domeHeight = pitch * 0.22f;
    spec.mesh.bubbles = ToyBubbleLayout(spec.mesh, pitch, 0.1f);
    spec.twoSided = false;
    for (auto c : rows) spec.rows.push_back(ArtKit::Silicone(c));
    ToyRig::Tray tray = ToyRig::MakeTray(spec);
    tray.root->transform()->SetPosition(kCaseCentre);
    auto toy = tray.root->AddComponent<MobilePopit>();
    toy->FrontParent = tray.front;
}

// A push-button case: round buttons in a grid, each standing out of its well.
void BuildButtonCase(const std::string& name, const std::string& title, int cols, int rowsOfButtons, float radius,
                     glm::vec4 caseColour, const std::vector<glm::vec4>& buttonColours, std::size_t backdrop) {
    BuildFrame(title, caseColour, ArtKit::BackdropTints()[backdrop]);
    std::vector<glm::vec2> spots;
    const float dx = (kCaseSize.x - 0.7f) / static_cast<float>(cols);
    const float dy = (kCaseSize.y - 2.0f) / static_cast<float>(rowsOfButtons);
    for (int r = 0; r < rowsOfButtons; ++r)
        for (int c = 0; c < cols; ++c)
            spots.push_back({(static_cast<float>(c) - static_cast<float>(cols - 1) * 0.5f) * dx,
                             -0.45f + (static_cast<float>(rowsOfButtons - 1) * 0.5f - static_cast<float>(r)) * dy});
    std::vector<MaterialRef> mats;
    for (auto c : buttonColours) mats.push_back(ArtKit::Silicone(c));
    ToyRig::ButtonCase buttons = ToyRig::MakeButtonCase(name, kCaseSize, spots, radius, ArtKit::Silicone(caseColour), mats);
    buttons.root->transform()->SetPosition(kCaseCentre);
    auto toy = buttons.root->AddComponent<ButtonWalaMobile>();
    toy->buttonYPosition = 0.24f;  // pushed in, the button sits down in its well
}

}  // namespace

void BuildCaseBubbles() { BuildPopitCase("BubbleCase", "Bubble Case", 0.62f, ArtKit::Rainbow(), 0); }

void BuildCaseHearts() {
    BuildPopitCase("CandyCase", "Candy Case", 0.52f, {ArtKit::Hex(0xFF7EB6), ArtKit::Hex(0xFFB3D9), ArtKit::Hex(0xC792EA)},
                   1);
}

void BuildCaseButtons() {
    BuildButtonCase("ButtonCase", "Button Case", 3, 4, 0.36f, ArtKit::Hex(0x45C8E6),
                    {ArtKit::Hex(0xFFD84D), ArtKit::Hex(0xFF6F9C), ArtKit::Hex(0x6FD672)}, 2);
}

void BuildCaseKeys() {
    BuildButtonCase("KeypadCase", "Keypad Case", 3, 5, 0.3f, ArtKit::Hex(0xFFA24C),
                    {ArtKit::Hex(0xFFFFFF), ArtKit::Hex(0xFFE3C2)}, 4);
}

}  // namespace ToyScenes
