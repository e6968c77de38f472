#include "ads/GameWork/Scripts/RewardBaseUnlock.h"

#include "platform/services/Preferences.h"

namespace GameWork::Scripts {

void RewardBaseUnlock::Start() {
    if (!isManualIdSelect) id = transform()->GetSiblingIndex();
    std::string k = key();
    if (Preferences::HasKey(k)) isLocked = Preferences::GetInt(k) == 0;
    if (isLocked && lockedObj) {
        Ref<GameObject> mark = lockedObj(transform());
        if (mark) {
            mark->transform()->SetPosition(transform()->position());
            mark->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            mark->transform()->SetParent(transform());
            mark->transform()->SetLocalScale(scale);
            mark->transform()->SetLocalPosition(position);
            spawnADPrefab = mark;
        }
    }
}

void RewardBaseUnlock::UnlockedLevel() {
    Preferences::SetInt(key(), 1);
    isLocked = false;
    if (spawnADPrefab) spawnADPrefab->SetActive(false);
}

}  // namespace GameWork::Scripts
