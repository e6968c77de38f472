/*
 * Moves the phone-case mode between its selection and its levels. A card press passes two lock
 * checks and then either asks for an advert or stores `level` and starts AdsShow, which waits
 * behind the overlay, swaps the panels and calls StartToPlay. HomeButtonFun goes the other way and
 * recounts the coins from the store.
 */
#include "popit2d/MobileCase/Popit2DManager.h"

#include <string>

#include "ads/GMAdsManager.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "ads/LockingScreenSlection.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystem.h"
#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "popit2d/MobileCaseManger.h"
#include "popit2d/MobileCase/Popit2D.h"
#include "prefs_audio/PrefKeys.h"

namespace MobileCase {

void Popit2DManager::Awake() {
    Instance = Ref<Popit2DManager>(this);
    coinLabels_.clear();
    for (const Ref<GameObject>& button : ButtonUI) {
        Ref<Text> label;
        if (button && button->GetComponentInChildren<Text>(true) && button->transform()->childCount() >= 2)
            label = button->transform()->GetChild(1)->gameObject()->GetComponentInChildren<Text>(true);
        // An empty label is pushed too when the button has no text or fewer than two children, so
        // that entry i still belongs to button i.
        coinLabels_.push_back(label);
    }
}

// The sum restarts at 0, so repeated calls recount rather than pile up: stored coins of 5, 0 and 7
// give 12 each time.
void Popit2DManager::InitLevel() {
    coins = 0;
    for (std::size_t i = 0; i < ButtonUI.size(); ++i) {
        const int v = Preferences::GetInt(PrefKeys::LevelCoins(int(i)), 0);
        coins += v;
        if (i < coinLabels_.size() && coinLabels_[i]) coinLabels_[i]->text = std::to_string(v);
    }
    if (CoinsText) CoinsText->text = std::to_string(coins);
}

void Popit2DManager::selectionButtons(int ButtonNum) {
    // The number names the level, but the locks are found through the pressed object, so a call
    // made while nothing is selected opens nothing.
    const Ref<GameObject> pressed = EventSystem::currentSelectedGameObject();
    if (!pressed) {
        Debug::LogError("selectionButtons(" + std::to_string(ButtonNum) + "): no level button is selected; nothing opens");
        return;
    }
    if (ButtonNum < 0 || ButtonNum >= static_cast<int>(Levels.size()) || !Levels[std::size_t(ButtonNum)]) {
        Debug::LogError("selectionButtons(" + std::to_string(ButtonNum) + "): there is no such level (" +
                        std::to_string(Levels.size()) + " levels); nothing opens");
        return;
    }
    auto parent = pressed->transform()->parent();
    auto unlock = parent ? parent->gameObject()->GetComponent<GameWork::Scripts::RewardBaseUnlock>()
                         : Ref<GameWork::Scripts::RewardBaseUnlock>{};
    // This lock is tested first. The press ends with the advert request and leaves `level` as it
    // was.
    if (unlock && unlock->isLocked) {
        if (auto ads = GMAdsManager::Instance()) ads->ShowBothRewarded(unlock->UnlockWhenRewarded());
        return;
    }
    auto lock = pressed->GetComponent<LockingScreenSlection>();
    // A button without this component opens nothing, even when the other lock is open or absent.
    if (!lock) return;
    if (lock->IsUnlockedItemTrue) {
        // Set before the routine starts, because StartToPlay takes no argument and reads `level`
        // once the waits are over.
        level = ButtonNum;
        StartCoroutine(AdsShow());
        return;
    }
    // Locked by its own selection lock alone: its advert opens it too.
    if (auto ads = GMAdsManager::Instance()) ads->ShowBothRewarded(lock->UnlockWhenRewarded());
}

Routine Popit2DManager::AdsShow() {
    SpawnCan();
    co_await WaitForSeconds{kOverlayWait};
    co_await WaitForSeconds{kOverlayExtra};
    if (SelectionUI) SelectionUI->SetActive(false);
    if (Gamepanel) Gamepanel->SetActive(true);
    StartToPlay();
}

void Popit2DManager::StartToPlay() {
    const int at = level;
    if (at < 0 || at >= static_cast<int>(Levels.size()) || !Levels[std::size_t(at)]) {
        Debug::LogError("StartToPlay: there is no level " + std::to_string(at));
        return;
    }
    Levels[std::size_t(at)]->SetActive(true);
    // The old background goes off before the new one comes on; when a case is opened again both
    // are the same object, and the reverse order would leave it hidden.
    if (CurrentBG) CurrentBG->SetActive(false);
    auto board = BoardOf(at);
    CurrentBG = board ? board->BG : Ref<GameObject>{};
    if (CurrentBG) CurrentBG->SetActive(true);
    // AddCoin adds to the count the counter holds and stores the result, so without this load the
    // previous level's coins would be saved under the new one.
    if (auto counter = MobileCaseManger::Instance.get()) counter->ShowCoins(at);
}

void Popit2DManager::HomeButtonFun() {
    SpawnCan();
    if (SelectionUI) SelectionUI->SetActive(true);
    if (Gamepanel) Gamepanel->SetActive(false);
    // Reads the store again, which puts the coins just earned into the cards and the sum.
    InitLevel();
    if (auto board = BoardOf(level)) board->EnablePopit();
    for (auto& l : Levels)
        if (l) l->SetActive(false);
}

// Returns an empty Ref for an index out of range or a missing level, so callers can pass `level`
// unchecked and test the result.
Ref<Popit2D> Popit2DManager::BoardOf(int index) const {
    if (index < 0 || index >= static_cast<int>(Levels.size()) || !Levels[std::size_t(index)]) return {};
    return Levels[std::size_t(index)]->GetComponentInChildren<Popit2D>(true);
}

void Popit2DManager::SpawnCan() const {
    if (Can) Can({});
}

}  // namespace MobileCase
