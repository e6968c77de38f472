/*
 * Plays the completion sound and opens the dialog, by way of the coins manager when there is one.
 */
#include "minigames/Shared/MiniGameEnd.h"

#include <functional>

#include "ads/CoinsManager.h"
#include "platform/services/Debug.h"
#include "prefs_audio/SoundManager.h"
#include "shell/UIManager_Bexo.h"

namespace MiniGameEnd {

void Complete(const Ref<GameObject>& dialog) {
    if (auto sounds = SoundManager::Instance.get()) sounds->PlayOneShot("miniCompleteSound", 1.0f);
    Ref<GameObject> db = dialog;
    std::function<void()> open = [db] {
        if (auto hub = UIManager_Bexo::INSTANCE.get()) hub->OpenDialogeAnimation(db);
        else Debug::LogError("A mini-game ended in a scene without its hub: the completion dialog cannot open");
    };
    // Without a coins manager there is nobody to keep the callback, so it runs directly.
    Ref<CoinsManager> coins = CoinsManager::INSTANCE;
    if (!coins) {
        open();
        return;
    }
    // Registered first, then read back and run, so the dialog opens through whatever callback the
    // manager now holds; an empty one is skipped.
    coins->GiveCoinsCallBackFun(open);
    // A copy: the callback may hand over a new one while it runs.
    if (std::function<void()> run = coins->completeCallBack()) run();
}

}  // namespace MiniGameEnd
