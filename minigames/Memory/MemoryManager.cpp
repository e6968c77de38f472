/*
 * Deals picture pairs onto random tiles, and when counterCheck equals the number of pictures turns
 * the tiles down and deals again after a delay. rTileNumber holds the tiles already taken in the
 * current deal. It must be cleared before each new deal, because the random draw repeats until it
 * finds an index not in the list.
 */
#include "minigames/Memory/MemoryManager.h"

#include <algorithm>
#include <string>

#include "minigames/Memory/MemoryTiles.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"

void MemoryManager::Awake() { Instance = Ref<MemoryManager>(this); }

void MemoryManager::Start() {
    count = 0;
    counterCheck = 0;
    rTileNumber.clear();
    SetItemIntoMemoryRandomly();
}

void MemoryManager::SetItemIntoMemoryRandomly() {
    // Every picture needs two free tiles; with fewer the search for a free tile would never end.
    if (memoryTilesArr.size() < 2 * itemSpriteArr.size()) {
        Debug::LogError("Memory: " + std::to_string(memoryTilesArr.size()) + " tiles cannot hold " +
                        std::to_string(itemSpriteArr.size()) + " pairs; nothing dealt");
        return;
    }
    for (std::size_t i = 0; i < itemSpriteArr.size(); ++i) {
        for (int copy = 0; copy < 2; ++copy) {
            const auto a = static_cast<std::size_t>(GetTileIndexNumber_Random());
            // The renderer list may be shorter than the tile list or have gaps; the tile still
            // gets its id then.
            if (a < tileSpriteRenderarr.size() && tileSpriteRenderarr[a]) tileSpriteRenderarr[a]->sprite = itemSpriteArr[i];
            if (auto tile = memoryTilesArr[a]) {
                // Both tiles of a pair carry the picture's index, so picture 3 marks two tiles
                // with 3.
                tile->tileId = static_cast<int>(i);
                tile->gameObject()->SetName(std::to_string(i));
            }
        }
    }
}

int MemoryManager::GetTileIndexNumber_Random() {
    const int tiles = static_cast<int>(memoryTilesArr.size());
    int at = Random::Range(0, tiles);
    while (std::find(rTileNumber.begin(), rTileNumber.end(), at) != rTileNumber.end()) at = Random::Range(0, tiles);
    rTileNumber.push_back(at);
    return at;
}

void MemoryManager::ResetTile() {
    if (counterCheck != static_cast<int>(itemSpriteArr.size())) return;
    for (auto& tile : memoryTilesArr)
        if (tile) tile->FilpTileFaceDown();
    StartCoroutine(DelayToResetSceneLoad());
    // Zeroing the counter at once makes a further call during the delay return early, so a board
    // with pictures is not dealt twice.
    counterCheck = 0;
}

Routine MemoryManager::DelayToResetSceneLoad() {
    co_await WaitForSeconds{kNewLayoutDelay};
    rTileNumber.clear();
    counterCheck = 0;
    SetItemIntoMemoryRandomly();
}

void MemoryManager::PlayClip(std::size_t index) {
    if (!AS || index >= AC.size() || !AC[index]) return;
    AS->clip = AC[index];
    AS->Play();
}
