// MatchSameShapeManager: the pair-clearing game's manager. It scatters one to five pairs of
// distinct pictures over its area, each at a point no other picture covers (as far as 51 tries
// find one), and ends the game when its last picture is gone.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "kit/ObjectTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Texture2D.h"

class MatchSameShapeManager : public ScriptBehaviour {
public:
    static constexpr int kMinPairs = 1;
    static constexpr int kMaxPairs = 5;
    static constexpr int kSpawnTries = 51;

    std::vector<SpriteRef> itemsSpriteArr;  // the pictures to draw from
    ObjectTemplate itemPrefabObj;           // a sprite renderer and a MemoryMatchItem
    Ref<GameObject> completeDialoge;
    std::vector<Ref<Collider2D>> colliders;  // what the last free-point test found
    float randius = 5.0f;                    // reach of the free-point test around the manager
    float miniX = -1.8f, maxX = 1.8f;
    float miniY = -3.0f, maxY = 3.0f;

    static inline RunScoped<Ref<MatchSameShapeManager>> Instance{Ref<MatchSameShapeManager>{}};

    void Start() override;

    void GetActiveLevel();
    Ref<GameObject> SpawnItemPrefabs(int itemid, const SpriteRef& itemSprite);
    // True when no collider near the manager has `spawnPosition` inside its bounding box.
    bool PreventSpawnOverLap(glm::vec2 spawnPosition);
    void CheckISAll_ItemDestoryToCompleteMiniGame();
};
