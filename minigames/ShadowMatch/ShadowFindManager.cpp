/*
 * Sets up one round of shadow matching and runs its tutorial hand. Start calls GetActiveLevel,
 * which picks a layout, spawns a silhouette at each anchor it uses and then one coloured,
 * draggable twin. Spawning the coloured item also stores its position and offers the tutorial.
 * ShadowItemDrage reaches this object through Instance, to stop the hand when a drag begins and to
 * complete the game when the picture is dropped on its shadow.
 */
#include "minigames/ShadowMatch/ShadowFindManager.h"

#include <algorithm>
#include <string>

#include "minigames/ShadowMatch/ShadowItemDrage.h"
#include "minigames/Shared/LayoutChoice.h"
#include "minigames/Shared/MiniGameEnd.h"
#include "minigames/Shared/TutorialHand.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "prefs_audio/PrefKeys.h"

void ShadowFindManager::Awake() {
    // The hand stays hidden until GetActiveTutorialCall switches it on.
    if (tutorialhandObj) tutorialhandObj->SetActive(false);
    if (!Instance.get()) Instance = Ref<ShadowFindManager>(this);
}

void ShadowFindManager::Start() { GetActiveLevel(); }

void ShadowFindManager::GetActiveLevel() {
    if (positionObj.empty() || itemsSpriteArr.empty()) {
        Debug::LogError("Shadow matching: no layout or no pictures to play with; the game ends at once");
        GetActiveCompleteDialoge();
        return;
    }
    const int chosen = Random::Range(0, static_cast<int>(positionObj.size()));
    const LayoutChoice::Choice choice =
        LayoutChoice::Playable("Shadow matching", positionObj, chosen, static_cast<int>(itemsSpriteArr.size()));
    // A negative layout means there is none to play, so the round ends before positionObj is
    // indexed.
    if (choice.layout < 0) {
        GetActiveCompleteDialoge();
        return;
    }
    const Ref<Transform> layout = positionObj[static_cast<std::size_t>(choice.layout)]->transform();
    const int pictures = static_cast<int>(itemsSpriteArr.size());
    const int k = choice.anchors;
    std::vector<int> drawn;
    // k must not exceed the number of pictures, because each draw repeats until it finds an unused
    // one.
    for (int j = 0; j < k; ++j) {
        int p = Random::Range(0, pictures);
        while (std::find(drawn.begin(), drawn.end(), p) != drawn.end()) p = Random::Range(0, pictures);
        drawn.push_back(p);
        SpawnItemPrefabs(p, itemsSpriteArr[static_cast<std::size_t>(p)], layout->GetChild(j)->position(), true);
    }
    // Drawing from the pictures already placed guarantees a matching silhouette: with drawn = {7,
    // 2, 11} and index 1, the coloured item gets shapeId 2, like the second silhouette.
    const int picture = drawn[static_cast<std::size_t>(Random::Range(0, k))];
    const glm::vec3 spawn = itemSpanwPosObj ? itemSpanwPosObj->transform()->position() : glm::vec3(0.0f);
    SpawnItemPrefabs(picture, itemsSpriteArr[static_cast<std::size_t>(picture)], spawn, false);
}

Ref<GameObject> ShadowFindManager::SpawnItemPrefabs(int itemid, const SpriteRef& itemSprite, glm::vec3 itemPos,
                                                    bool IsShadowItem) {
    if (!itemPrefabObj) return {};
    Ref<GameObject> go = itemPrefabObj({});
    if (!go) return {};
    go->transform()->SetPosition(itemPos);
    go->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go->SetName(std::to_string(itemid));
    auto renderer = go->GetComponent<SpriteRenderer>();
    if (renderer) renderer->sprite = itemSprite;
    auto item = go->GetComponent<ShadowItemDrage>();
    if (item) item->shapeId = itemid;
    auto collider = go->AddComponent<PolygonCollider2D>();
    collider->isTrigger = true;
    if (itemSprite) collider->ShapeFromSprite(*itemSprite);
    if (IsShadowItem) {
        if (renderer) renderer->color = kSilhouetteTint;
        // Silhouettes ignore touches, yet keep their collider and shapeId for the overlap test.
        if (item) item->IsDrageServiceActive = false;
        return go;
    }
    if (renderer) {
        renderer->color = kPictureTint;
        renderer->sortingOrder = kPictureSortingOrder;
    }
    if (item) item->IsDrageServiceActive = true;
    // Must be set before the tutorial call, whose tween heads for this point.
    handStarPosition = itemPos;
    GetActiveTutorialCall();
    return go;
}

void ShadowFindManager::GetActiveCompleteDialoge() { MiniGameEnd::Complete(completeDb); }

void ShadowFindManager::GetDeActiveTutorialHand() {
    if (tutorialhandObj) TutorialHand::Stop(tutorialhandObj->GetComponent<SpriteRenderer>());
}

void ShadowFindManager::GetActiveTutorialCall() {
    if (!TutorialHand::OfferOnce(PrefKeys::HandTuto, IsTutorialCall) || !tutorialhandObj) return;
    tutorialhandObj->SetActive(true);
    Ref<ShadowFindManager> me(this);
    // The hand first glides to the picture; only when it arrives does the looping gesture begin.
    TweenMove(tutorialhandObj->transform(), handStarPosition, TutorialHand::kShowSeconds).OnComplete([me] {
        if (me) me->HandUpMovementAnimatio();
    });
}

void ShadowFindManager::HandUpMovementAnimatio() {
    if (!IsTutorialCall || !tutorialhandObj) return;
    Ref<ShadowFindManager> me(this);
    // A picture waiting at y = -3 gives an upward stroke to y = 1, since kHandRise is 4.
    const glm::vec3 to{handStarPosition.x, handStarPosition.y + kHandRise, 0.0f};
    TutorialHand::Loop(tutorialhandObj->GetComponent<SpriteRenderer>(), handStarPosition, to,
                       [me] { return me && me->IsTutorialCall; });
}
