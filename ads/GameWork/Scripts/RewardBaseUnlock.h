// RewardBaseUnlock: the lock state of one selectable entry (a board, level or tray), stored under
// "locked" + modeId + id; a rewarded advert's reward callback unlocks it for good.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "kit/ObjectTemplate.h"
#include "prefs_audio/PrefKeys.h"

namespace GameWork::Scripts {

class RewardBaseUnlock : public ScriptBehaviour {
   public:
    std::string modeId;  // scene-set
    int id = 0;          // scene-set when isManualIdSelect, else the sibling position
    bool isManualIdSelect = false;
    bool isLocked = false;     // its scene value holds while nothing is stored
    ObjectTemplate lockedObj;  // the lock mark (scene-set)
    glm::vec3 position{0.0f};  // local position of the placed mark (scene-set)
    glm::vec3 scale{1.0f};     // local scale of the placed mark (scene-set)

    void Start() override;
    // The reward callback: stores the unlock and hides the lock mark.
    void UnlockedLevel();
    // A reward callback for this entry: stores the unlock even when the reward comes after the
    // entry's scene is gone (the ad manager outlives scenes), and hides the mark while it lives.
    std::function<void()> UnlockWhenRewarded();

    std::string key() const { return PrefKeys::Locked(modeId, id); }
    Ref<GameObject> lockMark() const { return spawnADPrefab; }

   private:
    Ref<GameObject> spawnADPrefab;
};

}  // namespace GameWork::Scripts
