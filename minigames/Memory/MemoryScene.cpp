// The memory mini-game scene, built from the art and sound kit.
#include "minigames/Memory/MemoryScene.h"

#include <string>

#include "minigames/Memory/MemoryManager.h"
#include "minigames/Memory/MemoryTileView.h"
#include "minigames/Memory/MemoryTiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "popit2d/Antistress/PopitScene.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "shell/LoadingOverlay.h"
#include "kit/SceneUi.h"
#include "shell/UIManager_Bexo.h"
#include "kit/ArtKit.h"
#include "kit/SoundKit.h"

namespace MemoryScene {
namespace {
// The grid sits under the title row, which sits under the banner band.
constexpr float kTile = 1.24f;      // world size of a card
constexpr float kColumnStep = 1.55f;
constexpr float kRowStep = 1.36f;
constexpr float kTopRow = 2.55f;
constexpr int kCardPx = 200;
}  // namespace

void Build() {
    using namespace SceneUi;
    MakeCamera(ArtKit::Hex(0xE9FBF3));

    auto soundGo = GameObject::Create("SoundManager");
    soundGo->AddComponent<AudioSource>();
    auto sounds = soundGo->AddComponent<SoundManager>();
    sounds->clips = SoundClips::Pops();
    sounds->uiClips = SoundClips::Interface();

    auto background = GameObject::Create("MemoryBackground");
    background->transform()->SetPosition({0, 0, 5});
    auto bgRenderer = background->AddComponent<SpriteRenderer>();
    bgRenderer->sprite = ArtKit::Background(KitBackground::Mint);
    bgRenderer->drawSize = {6.0f, 10.7f};
    bgRenderer->sortingOrder = -10;

    // Shown behind the completion dialog: a sunny sky with confetti.
    auto oldBg = GameObject::Create("MemoryCelebration");
    oldBg->transform()->SetPosition({0, 0, 4});
    auto celebration = oldBg->AddComponent<SpriteRenderer>();
    celebration->sprite = ArtKit::Background(KitBackground::Lemon);
    celebration->drawSize = {6.0f, 10.7f};
    celebration->sortingOrder = -9;
    auto confetti = GameObject::Create("MemoryConfetti", oldBg->transform());
    confetti->transform()->SetPosition({0, 0.5f, -1});
    auto particles = confetti->AddComponent<ParticleSystem>();
    particles->style = ParticleSystem::Style::Confetti;
    particles->playOnAwake = true;
    particles->burstCount = 90;
    particles->scale = 0.18f;
    oldBg->SetActive(false);

    auto managerGo = GameObject::Create("MemoryManager");
    auto manager = managerGo->AddComponent<MemoryManager>();
    manager->AS = managerGo->AddComponent<AudioSource>();
    manager->AC = {SoundKit::Get("turn"), SoundKit::Get("incorrect"), SoundKit::Get("correct"),
                   SoundKit::Get("MiniGameComplete")};
    for (int i = 0; i < kPictures; ++i) manager->itemSpriteArr.push_back(ArtKit::TileFace(i, kCardPx));
    manager->oldBg = oldBg;

    auto board = GameObject::Create("MemoryBoard");
    manager->myObj = board;
    const SpriteRef backSprite = ArtKit::TileBack(kCardPx);
    const float scale = kTile / (float(kCardPx) / ArtKit::kPixelsPerUnit);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const int index = row * kColumns + col;
            const glm::vec3 at{(float(col) - 1.0f) * kColumnStep, kTopRow - float(row) * kRowStep, 0.0f};
            // The tile turns in 3D and takes the touches; its view draws the card.
            auto tileGo = GameObject::Create("Tile", board->transform());
            tileGo->transform()->SetPosition(at);
            tileGo->transform()->SetLocalEulerAngles(MemoryTiles::kFaceDown);
            tileGo->AddComponent<BoxCollider>()->size = {kTile, 0.3f, kTile};
            auto tile = tileGo->AddComponent<MemoryTiles>();
            tile->MM = manager;

            auto viewGo = GameObject::Create("TileView" + std::to_string(index), board->transform());
            viewGo->transform()->SetPosition(at);
            auto view = viewGo->AddComponent<MemoryTileView>();
            view->tile = tile;
            view->size = scale;
            auto faceGo = GameObject::Create("TileFace" + std::to_string(index), viewGo->transform());
            auto face = faceGo->AddComponent<SpriteRenderer>();
            face->sortingOrder = 2;
            face->SetEnabled(false);
            auto backGo = GameObject::Create("TileBack" + std::to_string(index), viewGo->transform());
            auto back = backGo->AddComponent<SpriteRenderer>();
            back->sprite = backSprite;
            back->sortingOrder = 2;
            view->face = face;
            view->back = back;
            viewGo->transform()->SetLocalScale({scale, scale, 1});

            manager->memoryTilesArr.push_back(tile);
            manager->tileSpriteRenderarr.push_back(face);
        }
    }

    auto canvas = MakeCanvas("MemoryCanvas", 1);
    auto root = canvas->transform();
    MakeText(root, "MemoryTitle", "Find the pairs!", {40, kTopRowY}, {760, 110}, 72, Ink());

    auto hubGo = GameObject::Create("UIManager_Bexo");
    auto hub = hubGo->AddComponent<UIManager_Bexo>();
    hub->isMiniGame = true;
    auto loading = LoadingOverlay::Make({}, PopitScene::kBuildIndex);
    loading->gameObject()->SetActive(false);
    hub->loadingScreenPrefab = loading->gameObject();
    Ref<UIManager_Bexo> hubRef = hub;
    // Leaving early goes back to the pop-it boards behind the loading overlay.
    MakeButton(root, "MemoryBackButton", ArtKit::RoundButton(KitIcon::Back, ArtKit::Hex(0x9B7BFF), 160), {-440, kTopRowY},
               {130, 130}, [hubRef] {
                   if (hubRef) hubRef->SelectedSceneLoad(PopitScene::kName);
               });

    // The completion dialog: a dim backdrop and its panel, resting off-screen at x 1260.
    auto dialogs = MakeCanvas("MemoryDialogCanvas", 20);
    auto dialog = MakeImage(dialogs->transform(), "MemoryCompleteDialog", ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.62f)),
                            {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(dialog->transform()));
    dialog->color.a = 0.0f;
    auto panel = MakeImage(dialog->transform(), "MemoryCompletePanel", ArtKit::DialogPanel(ArtKit::Hex(0x7ED957)),
                           {0, 0}, {900, 1000}, true);
    panel->transform()->SetLocalPosition({1260, 0, 0});
    auto p = panel->transform();
    // A choice that leaves the scene puts the dialog away first, so the loading card shows alone.
    Ref<GameObject> dialogRef = dialog->gameObject();
    auto leave = [dialogRef] {
        if (dialogRef) dialogRef->SetActive(false);
    };
    MakeText(p, "MemoryCompleteTitle", "All pairs found!", {0, 340}, {820, 130}, 80, Ink());
    for (int i = 0; i < 3; ++i)
        MakeImage(p, "MemoryCompletePicture" + std::to_string(i), ArtKit::Picture(i * 3, 200),
                  {(float(i) - 1.0f) * 200.0f, 170}, {170, 170}, false);
    MakeLabelButton(p, "MemoryNextBoardButton", "Next board", ArtKit::Hex(0xFF7EB6), {0, -60}, {600, 170}, [hubRef, leave] {
        if (!hubRef) return;
        leave();
        hubRef->LoadNextLevelPopitForPlay();
    });
    MakeButton(p, "MemoryReplayButton", ArtKit::RoundButton(KitIcon::Replay, ArtKit::Hex(0x5BC0EB), 160), {-150, -290},
               {170, 170}, [hubRef] {
                   if (hubRef) hubRef->ReloadCurrentScene();
               });
    MakeButton(p, "MemoryHomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160), {150, -290},
               {170, 170}, [hubRef, leave] {
                   if (!hubRef) return;
                   leave();
                   hubRef->SelectedSceneLoad("MainMenu");
               });
    dialog->gameObject()->SetActive(false);
    manager->completionDB = dialog->gameObject();
}

}  // namespace MemoryScene
