// The shadow-matching scene, built from the art kit and the mini-games' shared frame.
#include "minigames/ShadowMatch/ShadowMatchScene.h"

#include <string>
#include <vector>

#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "minigames/ShadowMatch/ShadowFindManager.h"
#include "minigames/ShadowMatch/ShadowItemDrage.h"
#include "minigames/Shared/MiniGameFrame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

namespace ShadowMatchScene {
namespace {
// Shared by the mat and the spawn point, so the picture lies on its mat.
const glm::vec3 kSpawn{0.0f, -3.0f, 0.0f};
// The silhouettes' anchors, above the picture's mat, so the gesture goes up.
const std::vector<std::vector<glm::vec2>> kAnchors = {
    {{-1.75f, 1.2f}, {0.0f, 1.2f}, {1.75f, 1.2f}},
    {{-1.1f, 2.1f}, {1.1f, 2.1f}, {-1.1f, 0.2f}, {1.1f, 0.2f}},
    {{-1.2f, 1.0f}, {1.2f, 1.0f}},
    {{-1.75f, 2.2f}, {0.0f, 2.2f}, {1.75f, 2.2f}, {-0.9f, 0.4f}, {0.9f, 0.4f}},
};
}  // namespace

// The order of this list sets the shapeIds: an item's id is its index here, not its kit picture
// number.
std::vector<int> Pictures() {
    return ArtKit::PicturesOf({KitPictureFamily::Animal, KitPictureFamily::Fruit, KitPictureFamily::Toy});
}

// Assembles the frame, mat, hand, manager and layouts. The manager's lists are filled after
// AddComponent, so its Start must run only once they are ready: GetActiveLevel ends the game at
// once when either is empty.
void Build() {
    MiniGameFrameDef def;
    def.name = SceneNames::kShadowMatch;
    def.cameraColour = ArtKit::Hex(0xFFF0E6);
    def.background = KitBackground::Peach;
    def.title = "Find the shadow!";
    def.doneTitle = "Shadow found!";
    def.accent = ArtKit::Hex(0xFFA53D);
    for (int i : {14, 17, 1}) def.donePictures.push_back(ArtKit::Picture(i, 200));
    MiniGameFrame frame = MakeMiniGameFrame(def);

    // The mat the picture waits on.
    auto mat = GameObject::Create("ShadowMat");
    mat->transform()->SetPosition(kSpawn);
    auto matRenderer = mat->AddComponent<SpriteRenderer>();
    matRenderer->sprite = ArtKit::SoftDot(96);
    matRenderer->color = {1, 1, 1, 0.8f};
    matRenderer->drawSize = {2.2f, 2.2f};
    // Sorting goes up from the mat at 0 through silhouettes at 1 and the coloured picture at 2 to
    // the hand at 6, so the hand is drawn over what it points at.
    matRenderer->sortingOrder = 0;

    auto go = GameObject::Create("ShadowFindManager");
    auto hand = GameObject::Create("ShadowTutorialHand");
    // Lies below the spawn point, so the tutorial's first move brings the hand up to the picture.
    hand->transform()->SetPosition({1.0f, -5.5f, 0.0f});
    auto handRenderer = hand->AddComponent<SpriteRenderer>();
    handRenderer->sprite = ArtKit::Hand(150);
    handRenderer->sortingOrder = 6;
    auto manager = go->AddComponent<ShadowFindManager>();
    manager->tutorialhandObj = hand;
    for (int i : Pictures())
        manager->itemsSpriteArr.push_back(ArtKit::Picture(i, kPicturePx));
    // Only the parts common to both kinds of item are made here; SpawnItemPrefabs adds the sprite,
    // id and collider, and raises the coloured one to order 2.
    manager->itemPrefabObj = [](Ref<Transform> parent) {
        auto item = GameObject::Create("ShadowItem", parent);
        item->AddComponent<SpriteRenderer>()->sortingOrder = 1;
        item->AddComponent<ShadowItemDrage>();
        return item;
    };
    for (std::size_t l = 0; l < kAnchors.size(); ++l) {
        auto layout = GameObject::Create("ShadowLayout" + std::to_string(l));
        // Anchors are read back as children by index, so a layout object must hold nothing else.
        for (glm::vec2 a : kAnchors[l])
            GameObject::Create("Anchor", layout->transform())->transform()->SetPosition({a, 0.0f});
        manager->positionObj.push_back(layout);
    }
    auto spawn = GameObject::Create("ShadowSpawnPoint");
    spawn->transform()->SetPosition(kSpawn);
    manager->itemSpanwPosObj = spawn;
    manager->completeDb = frame.completeDialog;
}

}  // namespace ShadowMatchScene
