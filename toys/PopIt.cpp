/*
 * Moves the player between the choosing screen and a toy. A choice is kept in num, which the later
 * steps use to show, colour and reset the matching entry of Levels. Plain choices and toys already
 * unlocked go through AdsShow; the others go through ShowRewardedAd, and both paths end in
 * ShowPlaying.
 */
#include "toys/PopIt.h"

#include "ads/GMAdsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "toys/OwnColorSelection.h"
#include "toys/TwoSidedBlendShapes.h"

namespace {
// A bad index, an empty slot and a missing component all give an empty reference, so callers need
// just one test.
Ref<TwoSidedBlendShapes> ToyAt(const std::vector<Ref<GameObject>>& levels, int num) {
    if (num < 0 || num >= static_cast<int>(levels.size()) || !levels[static_cast<std::size_t>(num)]) return {};
    return levels[static_cast<std::size_t>(num)]->GetComponent<TwoSidedBlendShapes>();
}
}  // namespace

void PopIt::selectionButtons(int ButtonNum) {
    // Set before the coroutine starts, because ShowPlaying reads num only after both waits.
    num = ButtonNum;
    StartCoroutine(AdsShow());
}

void PopIt::SelectRewardedButton(int buttonNum) {
    num = buttonNum;
    // A stored 1 means the toy's advert has already paid out, so it opens without another.
    if (Preferences::GetInt(RewardedKey(buttonNum)) == 1) StartCoroutine(AdsShow());
    else StartCoroutine(ShowRewardedAd(buttonNum));
}

Routine PopIt::AdsShow() {
    SpawnCan();
    co_await WaitForSeconds{kCanWait};
    co_await WaitForSeconds{kCanWaitMore};
    ShowPlaying();
}

Routine PopIt::ShowRewardedAd(int buttonNum) {
    SpawnCan();
    co_await WaitForSeconds{kCanWait};
    co_await WaitForSeconds{kCanWaitMore};
    // The toy opens once its advert has paid out: the flag is stored, then the toy starts (if the
    // player is still on this screen).
    auto ads = GMAdsManager::Instance();
    if (!ads) co_return;
    Ref<PopIt> self(this);
    ads->ShowBothRewarded([self, buttonNum] {
        // Stored before the check on self, so the unlock is kept even if this screen has gone.
        Preferences::SetInt(RewardedKey(buttonNum), 1);
        if (!self) return;
        // Another choice may have changed num during the advert; this returns to the toy that was
        // paid for.
        self->num = buttonNum;
        self->OnRewardComplete();
    });
}

void PopIt::OnRewardComplete() { ShowPlaying(); }

void PopIt::ShowPlaying() {
    if (SelectionUI) SelectionUI->SetActive(false);
    if (Tittle) Tittle->SetActive(false);
    if (Home) Home->SetActive(true);
    if (ThemeButton) ThemeButton->SetActive(true);
    StartToPlay();
}

void PopIt::StartToPlay() {
    if (num >= 0 && num < static_cast<int>(Levels.size()) && Levels[static_cast<std::size_t>(num)])
        Levels[static_cast<std::size_t>(num)]->SetActive(true);
    Colour();
}

void PopIt::Colour() {
    if (!PopMats.empty()) MatAsign = Random::Range(0, static_cast<int>(PopMats.size()));
    if (num < 0 || num >= static_cast<int>(Levels.size()) || !Levels[static_cast<std::size_t>(num)]) return;
    // A toy's own colours take precedence over the shared PopMats.
    if (auto own = Levels[static_cast<std::size_t>(num)]->GetComponent<OwnColorSelection>()) {
        own->SetRandomMaterial();
        return;
    }
    // Without toy colours the toy keeps the ones it has.
    if (PopMats.empty()) return;
    if (auto toy = ToyAt(Levels, num)) toy->SetMaterial(PopMats[static_cast<std::size_t>(MatAsign)]);
}

void PopIt::ThemeStep() {
    if (BGPlane && !BGMats.empty())
        BGPlane->materials = {BGMats[static_cast<std::size_t>(Random::Range(0, static_cast<int>(BGMats.size())))]};
    Colour();
}

void PopIt::ThemeChange() {
    // Can appears once the count has reached kEveryFourth, on the press after that many without
    // it. If the limit were 3, presses one to three would only count and the fourth would spawn it
    // and start again from 0.
    if (AdCount < kEveryFourth) {
        ThemeStep();
        ++AdCount;
    } else {
        SpawnCan();
        ThemeStep();
        AdCount = 0;
    }
}

void PopIt::HomeButtonFun() {
    if (HomeAd < kEveryFourth) {
        ++HomeAd;
    } else {
        SpawnCan();
        HomeAd = 0;
    }
    if (SelectionUI) SelectionUI->SetActive(true);
    if (Tittle) Tittle->SetActive(true);
    if (Home) Home->SetActive(false);
    if (ThemeButton) ThemeButton->SetActive(false);
    if (auto toy = ToyAt(Levels, num)) toy->Reset();
    // Hides every level, not just Levels[num], so no toy stays visible behind the choosing screen.
    for (auto& level : Levels)
        if (level) level->SetActive(false);
}

void PopIt::SpawnCan() {
    if (Can) Can({});
}
