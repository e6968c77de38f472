// MemoryManager: the pairs-memory mini-game's dealer. It lays every picture on exactly two tiles
// at random, counts the pairs found, and deals a new layout once the current one is solved.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RunScoped.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"

class MemoryTiles;

class MemoryManager : public ScriptBehaviour {
public:
    static constexpr float kNewLayoutDelay = 1.5f;
    static constexpr int kPairsToComplete = 9;

    std::vector<Ref<MemoryTiles>> memoryTilesArr;        // every tile of the grid
    std::vector<SpriteRef> itemSpriteArr;                // the n pictures (n = pairs per layout)
    std::vector<Ref<SpriteRenderer>> tileSpriteRenderarr; // each tile's picture, parallel to memoryTilesArr
    std::vector<int> rTileNumber;                        // tiles already dealt in this layout
    Ref<AudioSource> AS;
    // [0] first tile of a pair turned, [1] mismatch, [2] match, [3] game complete.
    std::vector<AudioClipRef> AC;
    Ref<GameObject> myObj;         // the board, hidden at completion
    Ref<GameObject> completionDB;  // the completion dialog
    Ref<GameObject> oldBg;         // shown behind the completion dialog

    // Class-wide, for the tiles to count on; each entry to the scene starts them at 0, so a game
    // left part-way never carries its pairs into the next visit.
    static inline RunScoped<int> count{0};         // pairs since the last completion
    static inline RunScoped<int> counterCheck{0};  // pairs in the current layout
    static inline RunScoped<Ref<MemoryManager>> Instance;

    void Awake() override;
    void Start() override;

    void SetItemIntoMemoryRandomly();
    int GetTileIndexNumber_Random();
    void ResetTile();
    Routine DelayToResetSceneLoad();

    // Plays clip AC[index] on AS as its current clip.
    void PlayClip(std::size_t index);
};
