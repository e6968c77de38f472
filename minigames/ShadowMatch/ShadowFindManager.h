// ShadowFindManager: the shadow-matching game's manager. It stands silhouettes of distinct
// pictures at the anchors of a random layout, puts the coloured picture of one of them at the
// spawn point, and on the first play shows a hand dragging it upward.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "kit/ObjectTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"
#include "platform/render/Texture2D.h"

class ShadowFindManager : public ScriptBehaviour {
public:
    static inline const glm::vec4 kPictureTint{1, 1, 1, 1};
    static inline const glm::vec4 kSilhouetteTint{0, 0, 0, 1};
    static constexpr int kPictureSortingOrder = 2;
    static constexpr float kHandRise = 4.0f;  // the hand's gesture: straight up from the picture

    std::vector<SpriteRef> itemsSpriteArr;     // the pictures to draw from
    std::vector<Ref<GameObject>> positionObj;  // layouts; their children anchor the silhouettes
    ObjectTemplate itemPrefabObj;              // a sprite renderer and a ShadowItemDrage
    Ref<GameObject> itemSpanwPosObj;           // where the coloured picture waits
    Ref<GameObject> completeDb;
    Ref<GameObject> tutorialhandObj;           // a sprite renderer
    bool IsTutorialCall = true;
    glm::vec3 handStarPosition{0.0f};

    static inline RunScoped<Ref<ShadowFindManager>> Instance{Ref<ShadowFindManager>{}};

    void Awake() override;
    void Start() override;

    void GetActiveLevel();
    Ref<GameObject> SpawnItemPrefabs(int itemid, const SpriteRef& itemSprite, glm::vec3 itemPos, bool IsShadowItem);
    void GetActiveCompleteDialoge();
    void GetDeActiveTutorialHand();
    void GetActiveTutorialCall();
    void HandUpMovementAnimatio();
};
