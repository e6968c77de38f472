/*
 * Scatters twin pictures as children of the manager and ends the game when no child is left. Start
 * empties the shared waiting slot, then GetActiveLevel draws distinct pictures and has
 * SpawnItemPrefabs place each one twice, with PreventSpawnOverLap testing the points.
 * MemoryMatchItem calls CheckISAll_ItemDestoryToCompleteMiniGame after clearing a pair.
 */
#include "minigames/PairClear/MatchSameShapeManager.h"

#include <algorithm>
#include <string>

#include "minigames/PairClear/MemoryMatchItem.h"
#include "minigames/Shared/MiniGameEnd.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"

void MatchSameShapeManager::Start() {
    if (!Instance.get()) Instance = Ref<MatchSameShapeManager>(this);
    MemoryMatchItem::matchedShapeObj.get().Reset();
    GetActiveLevel();
}

void MatchSameShapeManager::GetActiveLevel() {
    const int pictures = static_cast<int>(itemsSpriteArr.size());
    // The upper bound is exclusive, so + 1 lets kMaxPairs itself be drawn.
    int pairs = Random::Range(kMinPairs, kMaxPairs + 1);
    // Each pair needs a picture of its own: the draw of distinct pictures could not end otherwise.
    if (pairs > pictures) {
        Debug::LogError("Pair clearing: " + std::to_string(pairs) + " pairs drawn for " + std::to_string(pictures) +
                        " pictures; " + std::to_string(pictures) + " are laid out");
        pairs = pictures;
    }
    // At least one pair is drawn, so this holds only when there are no pictures; nothing has been
    // spawned then, and the check ends the game.
    if (pairs == 0) {
        CheckISAll_ItemDestoryToCompleteMiniGame();
        return;
    }
    std::vector<int> drawn;
    for (int i = 0; i < pairs; ++i) {
        int p = Random::Range(0, pictures);
        while (std::find(drawn.begin(), drawn.end(), p) != drawn.end()) p = Random::Range(0, pictures);
        drawn.push_back(p);
        // Both twins carry the index p as shapeId, which is what a tap compares.
        SpawnItemPrefabs(p, itemsSpriteArr[static_cast<std::size_t>(p)]);
        SpawnItemPrefabs(p, itemsSpriteArr[static_cast<std::size_t>(p)]);
    }
}

Ref<GameObject> MatchSameShapeManager::SpawnItemPrefabs(int itemid, const SpriteRef& itemSprite) {
    if (!itemPrefabObj) return {};
    glm::vec2 at{0.0f};
    // If every try lands on a covered point, the last one is used all the same, so the twin still
    // appears.
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        at = {Random::Range(miniX, maxX), Random::Range(miniY, maxY)};
        if (PreventSpawnOverLap(at)) break;
    }
    Ref<GameObject> go = itemPrefabObj(transform());
    if (!go) return {};
    go->transform()->SetPosition({at, 0.0f});
    go->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go->SetName(std::to_string(itemid));
    if (auto renderer = go->GetComponent<SpriteRenderer>()) renderer->sprite = itemSprite;
    if (auto item = go->GetComponent<MemoryMatchItem>()) item->shapeId = itemid;
    auto collider = go->AddComponent<PolygonCollider2D>();
    collider->isTrigger = true;
    if (itemSprite) collider->ShapeFromSprite(*itemSprite);
    return go;
}

bool MatchSameShapeManager::PreventSpawnOverLap(glm::vec2 spawnPosition) {
    // The circle is centred on the manager, not on the tested point, so randius must reach the
    // whole area: from the origin the corner (1.8, 3.0) is about 3.5 away, within 5.
    colliders = Physics2D::OverlapCircleAll(glm::vec2(transform()->position()), randius);
    const glm::vec3 p{spawnPosition, 0.0f};
    for (const auto& c : colliders) {
        if (!c) continue;
        const Bounds b = c->bounds();
        if (p.x >= b.min().x && p.x <= b.max().x && p.y >= b.min().y && p.y <= b.max().y) return false;
    }
    return true;
}

void MatchSameShapeManager::CheckISAll_ItemDestoryToCompleteMiniGame() {
    const int left = transform()->childCount();
    Debug::Log("Pictures left: " + std::to_string(left));
    if (left == 0) MiniGameEnd::Complete(completeDialoge);
}
