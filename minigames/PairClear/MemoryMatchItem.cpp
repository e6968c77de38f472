/*
 * Handles taps on scattered pictures by comparing each with the one waiting in the shared slot,
 * and reports to the manager after clearing a pair.
 */
#include "minigames/PairClear/MemoryMatchItem.h"

#include "minigames/PairClear/MatchSameShapeManager.h"

void MemoryMatchItem::OnMouseDown() {
    const Ref<GameObject> waiting = matchedShapeObj;
    const Ref<MemoryMatchItem> twin = waiting ? waiting->GetComponent<MemoryMatchItem>() : Ref<MemoryMatchItem>{};
    if (!twin || twin.get() == this || twin->shapeId != shapeId) {
        // A tap on a different picture replaces the waiting one; a repeated tap leaves it waiting.
        matchedShapeObj = gameObject();
        return;
    }
    // Both go at once, so the manager counts what is left without them.
    auto keepAlive = Ref<MemoryMatchItem>(this).lock();
    matchedShapeObj.get().Reset();
    DestroyImmediate(waiting);
    DestroyImmediate(gameObject());
    if (auto manager = MatchSameShapeManager::Instance.get()) manager->CheckISAll_ItemDestoryToCompleteMiniGame();
}
