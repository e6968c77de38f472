/*
 * Deals one round: it picks a layout, draws different pictures for its anchors, spawns coloured
 * shapes and then shuffled silhouettes, and starts the tutorial last. The shapes judge pairs
 * themselves and report back through the static Instance and the shared counter, which
 * CheckAllLineGreenActive compares with the number of pairs dealt. The coloured shapes must be
 * spawned before the silhouettes, because the first one fixes the picture whose silhouette ends
 * the tutorial's path.
 */
#include "minigames/ShapeConnect/MatchMemoryShapeManager.h"

#include <algorithm>
#include <string>

#include "minigames/ShapeConnect/Drag_MatchedItem.h"
#include "minigames/Shared/LayoutChoice.h"
#include "minigames/Shared/MiniGameEnd.h"
#include "minigames/Shared/TutorialHand.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "prefs_audio/PrefKeys.h"

void MatchMemoryShapeManager::Awake() {
    // The first manager to wake keeps the slot; a later one does not replace it while it is set.
    if (!Instance.get()) Instance = Ref<MatchMemoryShapeManager>(this);
}

void MatchMemoryShapeManager::Start() {
    // Each entry is a fresh game: no pairs counted, no drag open.
    correnlineConnectCounter = 0;
    Drag_MatchedItem::matchedShapeObj.get().Reset();
    Drag_MatchedItem::IsClick = false;
    // Hand and line start hidden, and only GetActiveTutorialCall shows them, so this has to come
    // before the level is dealt.
    if (tutorialhandObj) tutorialhandObj->SetActive(false);
    if (tempLineObj) tempLineObj->SetActive(false);
    numberOfObjectleftSide = 0;
    GetActiveLevel();
}

void MatchMemoryShapeManager::GetActiveLevel() {
    if (positionObj.empty() || itemsSpriteArr.empty()) {
        Debug::LogError("Shape connecting: no layout or no pictures to play with; the game ends at once");
        GetActiveCompleteDialoge();
        return;
    }
    // The upper bound is exclusive, as the result is used as an index: four layouts give 0 to 3.
    int chosen = Random::Range(0, static_cast<int>(positionObj.size()));
    // The flag is written as soon as it is read as 0, so the first play gets layout 0 even if it
    // is abandoned, and later plays keep the random choice.
    if (Preferences::GetInt(PrefKeys::FirstTimeTurialPlay, 0) == 0) {
        Preferences::SetInt(PrefKeys::FirstTimeTurialPlay, 1);
        chosen = 0;
    }
    const LayoutChoice::Choice choice =
        LayoutChoice::Playable("Shape connecting", positionObj, chosen, static_cast<int>(itemsSpriteArr.size()));
    if (choice.layout < 0) {
        GetActiveCompleteDialoge();
        return;
    }
    const Ref<Transform> layout = positionObj[static_cast<std::size_t>(choice.layout)]->transform();
    const int pictures = static_cast<int>(itemsSpriteArr.size());
    const int k = choice.anchors;
    // The target for the win check is the capped count, not the layout's number of children. With
    // 5 anchors and 3 pictures it is 3, and the last two anchors stay empty.
    numberOfObjectleftSide = k;

    std::vector<int> drawn;
    for (int j = 0; j < k; ++j) {
        // Redraws until the picture is new: with 5 and 2 already drawn, another 5 is thrown away.
        // This ends only because k is never larger than the number of pictures, which Playable has
        // seen to.
        int p = Random::Range(0, pictures);
        while (std::find(drawn.begin(), drawn.end(), p) != drawn.end()) p = Random::Range(0, pictures);
        drawn.push_back(p);
        const glm::vec3 at = layout->GetChild(j)->position();
        if (!adstartPosFirstTime) {
            handStarPosition = at;
            adstartPosFirstTime = true;
        }
        SpawnItemPrefabs(p, itemsSpriteArr[static_cast<std::size_t>(p)], at, false);
    }
    // The silhouettes stand at the mirrored anchors in a random order.
    std::vector<bool> used(static_cast<std::size_t>(k), false);
    for (int j = 0; j < k; ++j) {
        // Here r is a slot in drawn, not a picture. If drawn is 7, 2, 9 and r comes out as 2, 0,
        // 1, the silhouettes from the first anchor on are 9, 7, 2, so each picture gets exactly
        // one.
        int r = Random::Range(0, k);
        while (used[static_cast<std::size_t>(r)]) r = Random::Range(0, k);
        used[static_cast<std::size_t>(r)] = true;
        const glm::vec3 anchor = layout->GetChild(j)->position();
        // Mirrors across x = 0, which assumes the layouts are centred there: an anchor at (-1.5,
        // 1.9) gives (1.5, 1.9).
        const glm::vec3 mirrored{-anchor.x, anchor.y, 0.0f};
        const int p = drawn[static_cast<std::size_t>(r)];
        // The silhouette of the first coloured shape is where the tutorial hand must end, wherever
        // the shuffle has put it.
        if (p == tempId1) handNextPosition = mirrored;
        SpawnItemPrefabs(p, itemsSpriteArr[static_cast<std::size_t>(p)], mirrored, true);
    }
    GetActiveTutorialCall();
}

// Makes a coloured shape or a silhouette from the same template; they differ in name and tint but
// share the id that pairs them. Returns empty if there is no template or it makes nothing.
Ref<GameObject> MatchMemoryShapeManager::SpawnItemPrefabs(int itemid, const SpriteRef& itemSprite, glm::vec3 itemPos,
                                                          bool IsShadowItem) {
    if (!itemPrefabObj) return {};
    Ref<GameObject> go = itemPrefabObj(transform());
    if (!go) return {};
    go->transform()->SetPosition(itemPos);
    go->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go->SetName((IsShadowItem ? "Silhouette" : "Shape") + std::to_string(itemid));
    if (auto renderer = go->GetComponent<SpriteRenderer>()) {
        renderer->sprite = itemSprite;
        renderer->color = IsShadowItem ? kSilhouetteTint : kShapeTint;
        renderer->sortingOrder = kShapeSortingOrder;
    }
    if (auto item = go->GetComponent<Drag_MatchedItem>()) item->shapeId = itemid;
    // Added per shape rather than in the template, because its outline is taken from the picture,
    // which is known only here.
    auto collider = go->AddComponent<PolygonCollider2D>();
    collider->isTrigger = true;
    if (itemSprite) collider->ShapeFromSprite(*itemSprite);
    // True only for the first shape spawned, which is the coloured one at anchor 0.
    if (!AdIdFirstTime) {
        tempId1 = itemid;
        AdIdFirstTime = true;
    }
    return go;
}

void MatchMemoryShapeManager::CheckAllLineGreenActive() {
    // With three pairs dealt, counts 1 and 2 return here and the third ends the game. The reset
    // below keeps a further call from ending it again.
    if (correnlineConnectCounter < numberOfObjectleftSide) return;
    GetActiveCompleteDialoge();
    Debug::Log("Yeah Called");
    correnlineConnectCounter = 0;
}

void MatchMemoryShapeManager::GetActiveCompleteDialoge() { MiniGameEnd::Complete(completeDialoge); }

void MatchMemoryShapeManager::SpawnStarBrustEffect(glm::vec3 Pos) {
    Debug::Log("YUPPP");
    if (!brustStarPart) return;
    Ref<GameObject> effect = brustStarPart({});
    if (!effect) return;
    effect->transform()->SetPosition(Pos);
    effect->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The burst is removed after the same constant that the scene uses as its duration, so change
    // both through it.
    Destroy(effect, kStarBurstSeconds);
}

void MatchMemoryShapeManager::GetDeActiveTutorialHand() {
    if (tutorialhandObj) TutorialHand::Stop(tutorialhandObj->GetComponent<SpriteRenderer>());
    if (tempLineObj) tempLineObj->SetActive(false);
}

void MatchMemoryShapeManager::GetActiveTutorialCall() {
    // The preference key and the flag go to OfferOnce together; when it declines, hand and line
    // stay hidden.
    if (!TutorialHand::OfferOnce(PrefKeys::HandTuto1, IsTutorialCall)) return;
    if (!tutorialhandObj) return;
    if (tempLineObj) {
        tempLineObj->SetActive(true);
        if (auto line = tempLineObj->GetComponent<LineRenderer>()) {
            line->SetPositionCount(2);
            line->SetPosition(0, handStarPosition);
            line->SetPosition(1, handNextPosition);
        }
    }
    tutorialhandObj->SetActive(true);
    Ref<MatchMemoryShapeManager> me(this);
    // The hand first travels from its resting place to the first shape, and only then starts
    // looping towards the silhouette. The tween ends later, so the callback tests the manager
    // before using it.
    TweenMove(tutorialhandObj->transform(), handStarPosition, TutorialHand::kShowSeconds).OnComplete([me] {
        if (me) me->HandUpMovementAnimatio();
    });
}

void MatchMemoryShapeManager::HandUpMovementAnimatio() {
    if (!IsTutorialCall || !tutorialhandObj) return;
    Ref<MatchMemoryShapeManager> me(this);
    TutorialHand::Loop(tutorialhandObj->GetComponent<SpriteRenderer>(), handStarPosition, handNextPosition,
                       [me] { return me && me->IsTutorialCall; });
}
