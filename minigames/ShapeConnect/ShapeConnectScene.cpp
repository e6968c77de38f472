// The shape-connecting scene, built from the art kit and the mini-games' shared frame.
#include "minigames/ShapeConnect/ShapeConnectScene.h"

#include <string>
#include <vector>

#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "minigames/ShapeConnect/Drag_MatchedItem.h"
#include "minigames/ShapeConnect/MatchMemoryShapeManager.h"
#include "minigames/Shared/MiniGameFrame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

namespace ShapeConnectScene {
namespace {
// Wider than the 120 px pictures, so 25 px of the ring's image reach past the picture on each
// side.
constexpr int kRingPx = 170;
constexpr float kLineWidth = 0.14f;
// The coloured shapes' anchors, left of the centre line; their silhouettes stand mirrored. The
// first is the tutorial's: three roomy rows.
const std::vector<std::vector<glm::vec2>> kAnchors = {
    {{-1.5f, 1.9f}, {-1.5f, -0.3f}, {-1.5f, -2.5f}},
    {{-1.6f, 2.3f}, {-1.6f, 0.6f}, {-1.6f, -1.1f}, {-1.6f, -2.8f}},
    {{-1.2f, 2.1f}, {-1.9f, -0.3f}, {-1.2f, -2.7f}},
    {{-1.7f, 2.5f}, {-1.2f, 1.15f}, {-1.7f, -0.2f}, {-1.2f, -1.55f}, {-1.7f, -2.9f}},
};
}  // namespace

// Builds the shared frame first, since the manager needs its completion dialog, then fills the
// manager's lists, templates and tutorial objects. The manager reads these fields in its Start, so
// they must be set before that runs.
void Build() {
    MiniGameFrameDef def;
    def.name = SceneNames::kShapeConnect;
    def.cameraColour = ArtKit::Hex(0xEDE4FF);
    def.background = KitBackground::Lavender;
    def.title = "Join each shape to its shadow!";
    def.doneTitle = "All joined up!";
    def.accent = ArtKit::Hex(0x9B7BFF);
    for (int i : {3, 16, 12}) def.donePictures.push_back(ArtKit::Picture(i, 200));
    MiniGameFrame frame = MakeMiniGameFrame(def);

    auto go = GameObject::Create("MatchMemoryShapeManager");
    auto manager = go->AddComponent<MatchMemoryShapeManager>();
    // A picture's index in this list becomes the shapeId of its shape and silhouette. The whole
    // kit is offered, and the manager draws from it.
    for (int i = 0; i < ArtKit::PictureCount(); ++i) manager->itemsSpriteArr.push_back(ArtKit::Picture(i, kPicturePx));
    const SpriteRef ring = ArtKit::HighlightRing(kRingPx);
    // The template is called long after Build has returned, so it holds the ring sprite by value.
    manager->itemPrefabObj = [ring](Ref<Transform> parent) {
        auto shape = GameObject::Create("Shape", parent);
        // The sprite, tint and sorting order are left for SpawnItemPrefabs to set, as they differ
        // from shape to shape.
        shape->AddComponent<SpriteRenderer>();
        shape->AddComponent<Drag_MatchedItem>();
        // The ring behind the shape, and the line from it under every shape.
        auto highlight = GameObject::Create("Ring", shape->transform());
        auto ringRenderer = highlight->AddComponent<SpriteRenderer>();
        ringRenderer->sprite = ring;
        // Sorting runs from the line at 0 through the ring at 1 to the shape at 2, so a line
        // crossing other shapes passes beneath them.
        ringRenderer->sortingOrder = 1;
        // Ring and line both start disabled; a press turns on both, while being entered by a drag
        // turns on only the ring. They must share this object and it must be the shape's first
        // child, because Drag_MatchedItem looks for both on child 0.
        ringRenderer->SetEnabled(false);
        auto line = highlight->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = kLineWidth;
        line->sortingOrder = 0;
        line->SetEnabled(false);
        return shape;
    };
    // The manager passes an empty parent, so a burst does not hang from the shape it celebrates,
    // and places it after it is made.
    manager->brustStarPart = [](Ref<Transform> parent) {
        auto burst = GameObject::Create("StarBurst", parent);
        auto stars = burst->AddComponent<ParticleSystem>();
        stars->style = ParticleSystem::Style::Stars;
        stars->burstCount = 16;
        stars->scale = 0.28f;
        stars->duration = MatchMemoryShapeManager::kStarBurstSeconds;
        stars->Play();  // made during play: it is already enabled
        return burst;
    };
    // The order matters: layout 0 has to be pushed first, as the manager forces index 0 on the
    // first play. Only the number and positions of the children count, so layout 1 with its four
    // anchors gives four pairs.
    for (std::size_t l = 0; l < kAnchors.size(); ++l) {
        auto layout = GameObject::Create("ShapeLayout" + std::to_string(l));
        for (glm::vec2 a : kAnchors[l])
            GameObject::Create("Anchor", layout->transform())->transform()->SetPosition({a, 0.0f});
        manager->positionObj.push_back(layout);
    }
    manager->completeDialoge = frame.completeDialog;

    // The tutorial: a dotted demonstration line and the hand that follows it.
    auto demo = GameObject::Create("ShapeTutorialLine");
    auto demoLine = demo->AddComponent<LineRenderer>();
    // A little thinner than a played line: 0.14 times 0.8 is 0.112.
    demoLine->startWidth = demoLine->endWidth = kLineWidth * 0.8f;
    demoLine->startColor = demoLine->endColor = {1, 1, 1, 0.75f};
    demoLine->sortingOrder = 0;
    // Its two points are not set here, because they depend on the shuffle; the manager fills them
    // in when the tutorial starts.
    manager->tempLineObj = demo;
    auto hand = GameObject::Create("ShapeTutorialHand");
    // The resting place below the lowest anchors, from which the hand slides to the first shape.
    hand->transform()->SetPosition({0.0f, -5.5f, 0.0f});
    auto handRenderer = hand->AddComponent<SpriteRenderer>();
    handRenderer->sprite = ArtKit::Hand(150);
    // Above the shapes at 2, so the hand is not hidden by the ones it passes over.
    handRenderer->sortingOrder = 6;
    manager->tutorialhandObj = hand;
}

}  // namespace ShapeConnectScene
