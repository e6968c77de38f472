// The pair-clearing scene, built from the art kit and the mini-games' shared frame.
#include "minigames/PairClear/PairClearScene.h"

#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "minigames/PairClear/MatchSameShapeManager.h"
#include "minigames/PairClear/MemoryMatchItem.h"
#include "minigames/Shared/MiniGameFrame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

namespace PairClearScene {
std::vector<int> Pictures() {
    return ArtKit::PicturesOf({KitPictureFamily::Animal, KitPictureFamily::Fruit, KitPictureFamily::Toy});
}

void Build() {
    MiniGameFrameDef def;
    def.name = SceneNames::kPairClear;
    def.cameraColour = ArtKit::Hex(0xE6F4FF);
    def.background = KitBackground::Sky;
    def.title = "Tap the twins!";
    def.doneTitle = "All cleared!";
    def.accent = ArtKit::Hex(0x5BC0EB);
    for (int i : {15, 0, 18}) def.donePictures.push_back(ArtKit::Picture(i, 200));
    MiniGameFrame frame = MakeMiniGameFrame(def);

    // Only the pictures are the manager's children: it counts them to know when the board is clear.
    auto go = GameObject::Create("MatchSameShapeManager");
    auto manager = go->AddComponent<MatchSameShapeManager>();
    // Six units high as the game likes, moved down clear of the title row, and as wide as the
    // screen lets pictures be.
    manager->miniY = -3.6f;
    manager->maxY = 2.4f;
    manager->miniX = -2.0f;
    manager->maxX = 2.0f;
    for (int i : Pictures())
        manager->itemsSpriteArr.push_back(ArtKit::Picture(i, kPicturePx));
    manager->randius = 5.0f;
    manager->itemPrefabObj = [](Ref<Transform> parent) {
        auto item = GameObject::Create("PairItem", parent);
        item->AddComponent<SpriteRenderer>()->sortingOrder = 2;
        item->AddComponent<MemoryMatchItem>();
        return item;
    };
    manager->completeDialoge = frame.completeDialog;
}

}  // namespace PairClearScene
