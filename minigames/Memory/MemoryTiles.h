// MemoryTiles: one tile of the memory grid. A touch turns it face up; the second tile of a pair
// judges the pair when its turn ends: a match stays up for good, a mismatch turns both back.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RunScoped.h"

class MemoryManager;

class MemoryTiles : public ScriptBehaviour {
public:
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kFoundPairDelay = 1.0f;
    static constexpr float kDialogDelay = 0.5f;
    static inline const glm::vec3 kFaceDown{-90.0f, 180.0f, 0.0f};
    static inline const glm::vec3 kFaceUp{-90.0f, 180.0f, 180.0f};

    int tileId = 0;           // the picture dealt to this tile
    Ref<MemoryManager> MM;
    // The first tile of the pair being turned; empty while no pair is open.
    static inline RunScoped<Ref<MemoryTiles>> lastClick_Memorytile;

    void OnMouseDown() override;

    void FilpTileFaceUp(std::function<void()> action = {});
    void FilpTileFaceDown();
    Routine ResetAllMermorytileDithDelay();
    void OneCycleDone();
    Routine SceneDone();

private:
    void PairCheck();
    void SetColliderEnabled(bool on) const;
};
