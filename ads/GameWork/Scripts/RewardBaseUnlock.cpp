/*
 * Restores an entry's stored lock state at start, places a lock mark on it while locked, and
 * stores the unlock when a reward arrives.
 */
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"

#include "prefs_audio/PrefKeys.h"

namespace GameWork::Scripts {

void RewardBaseUnlock::Start() {
    if (!isManualIdSelect) id = transform()->GetSiblingIndex();
    // Negated twice because the store speaks of unlocked: a scene value of true passes false as
    // the default, and with nothing stored the entry stays locked.
    isLocked = !PrefKeys::IsUnlocked(modeId, id, !isLocked);
    if (isLocked && lockedObj) {
        Ref<GameObject> mark = lockedObj(transform());
        if (mark) {
            mark->transform()->SetPosition(transform()->position());
            mark->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // Parenting comes before the local scale and position, which are relative to the
            // entry.
            mark->transform()->SetParent(transform());
            mark->transform()->SetLocalScale(scale);
            mark->transform()->SetLocalPosition(position);
            spawnADPrefab = mark;
        }
    }
}

void RewardBaseUnlock::UnlockedLevel() {
    PrefKeys::SetUnlocked(modeId, id);
    isLocked = false;
    if (spawnADPrefab) spawnADPrefab->SetActive(false);
}

std::function<void()> RewardBaseUnlock::UnlockWhenRewarded() {
    // Copies modeId and id, so the unlock can be stored without the component.
    return [modeId = modeId, id = id, self = Ref<RewardBaseUnlock>(this)] {
        if (self) self->UnlockedLevel();
        else PrefKeys::SetUnlocked(modeId, id);
    };
}

}  // namespace GameWork::Scripts
