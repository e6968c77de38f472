// The memory mini-game scene, built from the art and sound kit on the mini-games' shared frame.
#include "minigames/Memory/MemoryScene.h"

#include <string>

#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "kit/SoundKit.h"
#include "minigames/Memory/MemoryManager.h"
#include "minigames/Memory/MemoryTileView.h"
#include "minigames/Memory/MemoryTiles.h"
#include "minigames/Shared/MiniGameFrame.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

namespace MemoryScene {
namespace {
// The grid sits under the title row, which sits under the banner band, and keeps a margin of
// about half a card above the bottom edge (the 2D camera shows y from -5 to 5).
constexpr float kTile = 1.18f;      // world size of a card
constexpr float kColumnStep = 1.55f;
constexpr float kRowStep = 1.30f;
constexpr float kTopRow = 2.55f;
constexpr int kCardPx = 200;
}  // namespace

void Build() {
    using namespace SceneBuilders;
    MiniGameFrameDef def;
    def.name = SceneNames::kMemory;
    def.cameraColour = ArtKit::Hex(0xE9FBF3);
    def.background = KitBackground::Mint;
    def.title = "Find the pairs!";
    def.doneTitle = "All pairs found!";
    def.accent = ArtKit::Hex(0x7ED957);
    for (int i = 0; i < 3; ++i) def.donePictures.push_back(ArtKit::Picture(i * 3, 200));
    def.raiseMiddle = false;
    MiniGameFrame frame = MakeMiniGameFrame(def);

    // Shown behind the completion dialog: a sunny sky.
    auto celebration = MakeWorldBackdrop("MemoryCelebration", ArtKit::Background(KitBackground::Lemon), 4.0f, -9);
    celebration->gameObject()->SetActive(false);

    auto managerGo = GameObject::Create("MemoryManager");
    auto manager = managerGo->AddComponent<MemoryManager>();
    manager->AS = managerGo->AddComponent<AudioSource>();
    manager->AC = {SoundKit::Get("turn"), SoundKit::Get("incorrect"), SoundKit::Get("correct"),
                   SoundKit::Get("MiniGameComplete")};
    for (int i = 0; i < kPictures; ++i) manager->itemSpriteArr.push_back(ArtKit::TileFace(i, kCardPx));
    manager->oldBg = celebration->gameObject();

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

    manager->completionDB = frame.completeDialog;
}

}  // namespace MemoryScene
