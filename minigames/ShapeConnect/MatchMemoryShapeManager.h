// MatchMemoryShapeManager: the shape-connecting game's manager. It picks a layout, puts a coloured
// shape at each of its anchors and the shapes' silhouettes, shuffled, at the mirrored anchors,
// shows the tutorial hand on the very first play and ends the game at its last right pair.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "kit/ObjectTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"

class MatchMemoryShapeManager : public ScriptBehaviour {
public:
    static constexpr float kStarBurstSeconds = 1.0f;
    static inline const glm::vec4 kShapeTint{1, 1, 1, 1};
    static inline const glm::vec4 kSilhouetteTint{0, 0, 0, 1};
    static constexpr int kShapeSortingOrder = 2;

    std::vector<SpriteRef> itemsSpriteArr;  // the shape pictures to draw from
    // A shape: a sprite renderer and a Drag_MatchedItem, and as child 0 the highlight ring (a
    // sprite renderer) with the shape's line renderer.
    ObjectTemplate itemPrefabObj;
    std::vector<Ref<GameObject>> positionObj;  // layouts; their children anchor the coloured shapes
    Ref<GameObject> completeDialoge;
    Ref<GameObject> tempLineObj;        // the tutorial's demonstration line (a line renderer)
    Ref<GameObject> tutorialhandObj;    // the tutorial hand (a sprite renderer)
    bool IsTutorialCall = true;         // whether the tutorial animation may play
    ObjectTemplate brustStarPart;       // the star burst at a right pair

    int numberOfObjectleftSide = 0;  // pairs of the layout built
    int tempId1 = 0;                 // the tutorial's example: the first coloured shape's picture
    bool AdIdFirstTime = false;
    bool adstartPosFirstTime = false;
    glm::vec3 handStarPosition{0.0f};
    glm::vec3 handNextPosition{0.0f};

    static inline RunScoped<Ref<MatchMemoryShapeManager>> Instance{Ref<MatchMemoryShapeManager>{}};
    // Right pairs joined in this game; every entry to the scene starts it at 0, so a game left
    // part-way never finishes the next one early.
    static inline RunScoped<int> correnlineConnectCounter{0};

    void Awake() override;
    void Start() override;

    void GetActiveLevel();
    Ref<GameObject> SpawnItemPrefabs(int itemid, const SpriteRef& itemSprite, glm::vec3 itemPos, bool IsShadowItem);
    void CheckAllLineGreenActive();
    void GetActiveCompleteDialoge();
    void SpawnStarBrustEffect(glm::vec3 Pos);
    void GetDeActiveTutorialHand();
    void GetActiveTutorialCall();
    void HandUpMovementAnimatio();
};
