/*
 * Turns touched tiles and judges them two at a time through lastClick_Memorytile, the slot all
 * tiles share. The first touch fills it; a later one turns its own tile and runs PairCheck when
 * the turn ends. A mismatch turns both tiles back, while a match is counted after a delay and
 * either plays the match sound or starts the completion sequence.
 */
#include "minigames/Memory/MemoryTiles.h"

#include "minigames/Memory/MemoryManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Physics.h"
#include "platform/services/Debug.h"
#include "shell/UIManager_Bexo.h"

void MemoryTiles::OnMouseDown() {
    if (!lastClick_Memorytile) {
        if (MM) MM->PlayClip(0);
        lastClick_Memorytile = Ref<MemoryTiles>(this);
        FilpTileFaceUp();
        return;
    }
    // The turn outlasts this call, so the callback holds a Ref and tests it: the tile may be gone
    // half a second later.
    Ref<MemoryTiles> me(this);
    FilpTileFaceUp([me] {
        if (me) me->PairCheck();
    });
}

void MemoryTiles::PairCheck() {
    Ref<MemoryTiles> first = lastClick_Memorytile;
    // A second touch on the open tile is no pair; a check that finds the pair already judged by
    // an earlier check leaves this tile up and touchable.
    if (!first || first.get() == this) return;
    if (first->tileId != tileId) {
        FilpTileFaceDown();
        first->FilpTileFaceDown();
        lastClick_Memorytile.get().Reset();
        if (MM) MM->PlayClip(1);
        return;
    }
    // With their colliders off, the matched tiles take no further touches.
    SetColliderEnabled(false);
    first->SetColliderEnabled(false);
    lastClick_Memorytile.get().Reset();
    MemoryManager::counterCheck.get() += 1;
    StartCoroutine(ResetAllMermorytileDithDelay());
}

void MemoryTiles::FilpTileFaceUp(std::function<void()> action) {
    TweenLocalRotate(transform(), kFaceUp, kTurnSeconds).OnComplete([action] {
        if (action) action();
    });
}

void MemoryTiles::FilpTileFaceDown() {
    Ref<MemoryTiles> me(this);
    TweenLocalRotate(transform(), kFaceDown, kTurnSeconds).OnComplete([me] {
        if (me) me->SetColliderEnabled(true);
    });
}

void MemoryTiles::SetColliderEnabled(bool on) const {
    if (auto box = GetComponent<BoxCollider>()) box->SetEnabled(on);
}

Routine MemoryTiles::ResetAllMermorytileDithDelay() {
    co_await WaitForSeconds{kFoundPairDelay};
    MemoryManager::count.get() += 1;
    // Pairs one to eight play the match clip; the ninth makes 9 >= 9, and OneCycleDone sets count
    // back to 0.
    if (MemoryManager::count >= MemoryManager::kPairsToComplete) OneCycleDone();
    else if (MM) MM->PlayClip(2);
    Debug::Log("Matched");
    if (auto manager = MemoryManager::Instance.get()) manager->ResetTile();
}

void MemoryTiles::OneCycleDone() {
    if (MM) MM->PlayClip(3);
    Debug::Log("Enable UI, Play Completion Sound");
    MemoryManager::count = 0;
    StartCoroutine(SceneDone());
}

Routine MemoryTiles::SceneDone() {
    co_await WaitForSeconds{kDialogDelay};
    auto manager = MM ? MM : MemoryManager::Instance;
    if (auto hub = UIManager_Bexo::INSTANCE.get(); hub && manager) hub->OpenDialogeAnimation(manager->completionDB);
    if (manager) {
        if (manager->oldBg) manager->oldBg->SetActive(true);
        // This tile is a child of the board, so hiding the board is the routine's last act.
        if (manager->myObj) manager->myObj->SetActive(false);
    }
}
