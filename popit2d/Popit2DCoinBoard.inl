// Bodies of Popit2DCoinBoard; included by the three board classes' sources, which instantiate it.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "ads/GMAdsManager.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/Random.h"
#include "platform/services/RandomSource.h"
#include "popit2d/MobileCaseManger.h"
#include "popit2d/Popit2DCoinBoard.h"
#include "prefs_audio/Dino/SoundManager.h"

template <class Traits>
void Popit2DCoinBoard<Traits>::OnEnable() {
    if constexpr (Traits::kOwnTransformHoldsBubbles) PopitsParent = transform();
    if constexpr (Traits::kEnableLog != nullptr) Debug::Log(Traits::kEnableLog);
    EnablePopit();
}

template <class Traits>
void Popit2DCoinBoard<Traits>::Start() {
    if constexpr (Traits::kFindsLevelManager) SM = FindObjectOfType<Manager>(true);
    if (!PopitsParent) PopitsParent = transform();
    total = PopitsParent->childCount();
    popits = PopitsParent->template GetComponentsInChildren<BoxCollider2D>(false);
    initialized = true;
}

template <class Traits>
void Popit2DCoinBoard<Traits>::EnablePopit() {
    if (!initialized) return;
    for (auto& p : popits)
        if (p) p->gameObject()->SetActive(true);
    count = 0;
}

template <class Traits>
void Popit2DCoinBoard<Traits>::MobileInput() {
    // A finger on a button or a panel belongs to the interface, not to the board under it.
    for (const Touch& t : Input::touches())
        if (!EventSystem::IsPointerOverGameObject(t.fingerId)) CheckHit(t.position.x, t.position.y);
    if (Input::touchCount() == 0 && Input::GetMouseButton(0) && !EventSystem::IsPointerOverGameObject(-1)) {
        const glm::vec3 m = Input::mousePosition();
        CheckHit(m.x, m.y);
    }
}

template <class Traits>
void Popit2DCoinBoard<Traits>::CheckHit(float x, float y) {
    if constexpr (Traits::kHitLog != nullptr) Debug::Log(Traits::kHitLog);
    auto cam = Camera::main();
    if (!cam) return;
    const glm::vec3 world = cam->ScreenToWorldPoint({x, y, -cam->transform()->position().z});
    RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f}, 0.0f);
    if (!hit || !hit.collider) return;
    auto bubble = hit.collider->gameObject();
    if (!bubble || !bubble->CompareTag("obj")) return;
    if (count >= static_cast<int>(popits.size())) return;

    bubble->SetActive(false);
    count += 1;
    PlayPopSound();
    PlayHaptic();
    PayForPop({world.x, world.y});
    if (count == total) Complete();
}

template <class Traits>
void Popit2DCoinBoard<Traits>::Complete() {
    if (auto manager = Traits::ConfettiManager()) manager->PlayParticles();
    if (auto sounds = Sounds::Instance.get()) sounds->PlayOneShot("PopitLevelUp", 1.0f);
    if constexpr (Traits::kMisspeltAdRequest) this->Invoke(&Popit2DCoinBoard::ShowInterstitailAD, kInterstitialDelay);
    else this->Invoke(&Popit2DCoinBoard::ShowInterstitialAD, kInterstitialDelay);
    StartCoroutine(ResetBlends());
    if constexpr (Traits::kPay == CoinPay::CountInOnClear) StartCoroutine(GiveCoins());
}

template <class Traits>
void Popit2DCoinBoard<Traits>::PayForPop(glm::vec2 world) {
    if constexpr (Traits::kPay == CoinPay::LevelAndTotalPerPop) {
        auto vars = Facade::Instance.get();
        if (!vars) return;
        const std::string& level = gameObject()->name();
        vars->SetLevelCoins(level, vars->GetLevelCoins(level) + 1);
        vars->SetTotalCoins(vars->TotalCoins() + 1);
        if (SM) SM->UpdateUI();
    } else if constexpr (Traits::kPay == CoinPay::CounterPerPop) {
        if (auto counter = MobileCaseManger::Instance.get())
            counter->AddCoin({world.x, world.y, 0.0f}, Traits::CurrentLevel(), 1);
    }
}

template <class Traits>
Routine Popit2DCoinBoard<Traits>::GiveCoins()
    requires(Traits::kPay == CoinPay::CountInOnClear)
{
    const int n = total;
    const std::string level = gameObject()->name();
    for (int i = 0; i < n; ++i) {
        if (auto vars = Facade::Instance.get()) vars->SetLevelCoins(level, vars->GetLevelCoins(level) + 1);
        if constexpr (Traits::kFindsLevelManager) {
            if (SM) SM->UpdateUI();
        }
        co_await NextFrame{};
    }
    if (auto vars = Facade::Instance.get()) vars->SetTotalCoins(vars->TotalCoins() + n);
    if constexpr (Traits::kFindsLevelManager) {
        if (SM) SM->UpdateUI();
    }
}

template <class Traits>
std::vector<Ref<BoxCollider2D>> Popit2DCoinBoard<Traits>::Shuffled(const std::vector<Ref<BoxCollider2D>>& colliders,
                                                                   RandomSource& source) {
    std::vector<std::pair<int, Ref<BoxCollider2D>>> keyed;
    keyed.reserve(colliders.size());
    for (const auto& c : colliders) keyed.emplace_back(source.Range(0, std::numeric_limits<int>::max()), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ref<BoxCollider2D>> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.second));
    return out;
}

template <class Traits>
Routine Popit2DCoinBoard<Traits>::ResetBlends() {
    Debug::Log("Reset Blends");
    // A fresh generator per reset, seeded from the game's own source, so a seeded run replays
    // the same refill.
    RandomSource fresh(Random::Source().NextU64());
    const std::vector<Ref<BoxCollider2D>> order = Shuffled(popits, fresh);
    const int g = static_cast<int>(order.size()) / kBursts;
    co_await WaitForSeconds{kResetPause};
    int i = 1;
    for (const auto& bubble : order) {
        if (g > 0 && i % g == 0) {
            if (SoundOn())
                if (auto sounds = Sounds::Instance.get()) sounds->PlayRandomAudio();
            co_await WaitForSeconds{kBurstPause};
        }
        if (bubble) bubble->gameObject()->SetActive(true);
        i += 1;
    }
    Debug::Log("Reset");
    count = 0;
}

template <class Traits>
bool Popit2DCoinBoard<Traits>::SoundOn() const {
    if constexpr (!Traits::kSoundFollowsSetting) return true;
    auto vars = Facade::Instance.get();
    return !vars || vars->Sound();
}

template <class Traits>
void Popit2DCoinBoard<Traits>::PlayPopSound() const {
    if (!SoundOn()) return;
    if (auto sounds = Sounds::Instance.get()) sounds->PlayRandomAudio();
}

template <class Traits>
void Popit2DCoinBoard<Traits>::PlayHaptic() const {
    bool allowed = Dino::SoundManager::isHaptic;
    if constexpr (Traits::kHapticFollowsSetting) {
        auto vars = Facade::Instance.get();
        allowed = allowed && (!vars || vars->Vibration());
    }
    if (allowed) {
        if constexpr (Traits::kHaptic == PopHaptic::Selection) Haptics::Selection();
        else Haptics::RigidImpact();
    }
    if constexpr (Traits::kHapticLog != nullptr)
        Debug::Log(std::string(Traits::kHapticLog) + (Dino::SoundManager::isHaptic ? "True" : "False"));
}

template <class Traits>
void Popit2DCoinBoard<Traits>::RequestInterstitial() {
    if (auto ads = GMAdsManager::Instance()) ads->Show_Interstitial();
    Debug::Log("Ad showed");
}
