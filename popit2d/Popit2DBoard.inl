// Bodies of Popit2DBoard; included by the two board classes' sources, which instantiate it.
#pragma once

#include <algorithm>
#include <string>

#include "ads/GMAdsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/Random.h"
#include "popit2d/Popit2DBoard.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/PopSounds.h"
#include "prefs_audio/SoundManager.h"

template <class Traits>
void Popit2DBoard<Traits>::OnEnable() {
    auto manager = Traits::Instance();
    if (EpopMode() && manager) manager->OnEpopReset.Add(this, &Popit2DBoard::HomeBtnReset);
    if (!PopitsParent) PopitsParent = gameObject();
    popits = PopitsParent->template GetComponentsInChildren<BoxCollider2D>(false);
    if (!once) {
        defaultSpr.clear();
        defaultSpr.reserve(popits.size());
        for (auto& p : popits) {
            auto r = p->template GetComponent<SpriteRenderer>();
            defaultSpr.push_back(r ? r->sprite : nullptr);
        }
        once = true;
    }
    // A board opened again starts with every bubble up (the disable step put them back), so its
    // bar starts empty and steps by this board's own bubble count, not the last board's.
    if (initialized && manager && manager->fillAmountImage && !popits.empty()) {
        manager->fillAmountImage->fillAmount = 0.0f;
        manager->value = 1.0f / static_cast<float>(popits.size());
    }
    if (EpopMode()) GenerateRandomList();
    Debug::Log("Enable");
}

template <class Traits>
void Popit2DBoard<Traits>::EnablePopit() {
    if (auto manager = Traits::Instance()) {
        if (manager->fillAmountImage) manager->fillAmountImage->fillAmount = 0.0f;
        if (!popits.empty()) manager->value = 1.0f / static_cast<float>(popits.size());
    }
    if (initialized) {
        count = 0;
        ShowAllBubbles();
        // Every target is up again and none counted, so each must count again: a bubble hidden
        // drops its target flag, and a replay that kept the glow without the flag could never end.
        if (EpopMode()) MarkTargets();
    }
    Debug::Log("Start");
    initialized = true;
}

template <class Traits>
void Popit2DBoard<Traits>::ShowAllBubbles() {
    for (std::size_t i = 0; i < popits.size(); ++i) {
        if (!popits[i]) continue;
        popits[i]->gameObject()->SetActive(true);
        if constexpr (Traits::kLogRefill)
            Debug::Log("//////////////" + std::to_string(i) + "/////////////////////////");
    }
    if (afterglow) afterglow->Rise(popits, transform());
}

template <class Traits>
void Popit2DBoard<Traits>::SetPicture(std::size_t index, const SpriteRef& sprite) const {
    if (index >= popits.size() || !popits[index]) return;
    if (auto r = popits[index]->template GetComponent<SpriteRenderer>()) r->sprite = sprite;
}

template <class Traits>
void Popit2DBoard<Traits>::GenerateRandomList() {
    epops.clear();
    const int n = static_cast<int>(popits.size());
    if (n < 1) {  // a hidden board has no bubbles to draw from (a late ResetPop after home)
        Maxnum = 0;
        return;
    }
    Maxnum = Random::Range(1, n);
    Debug::Log("MaxNum=>" + std::to_string(Maxnum));
    while (static_cast<int>(epops.size()) < Maxnum) {
        int at = Random::Range(0, n);
        while (std::find(epops.begin(), epops.end(), at) != epops.end()) at = Random::Range(0, n);
        epops.push_back(at);
    }
    // Every bubble plain again, in looks and in what it counts for: a target of an earlier draw
    // that is still up must not count while it shows its plain picture.
    for (std::size_t i = 0; i < popits.size(); ++i) {
        SetPicture(i, i < defaultSpr.size() ? defaultSpr[i] : nullptr);
        if (auto sounds = popits[i]->template GetComponent<PopSounds>()) sounds->selectedPop = false;
    }
    MarkTargets();
}

template <class Traits>
void Popit2DBoard<Traits>::MarkTargets() {
    for (int at : epops) {
        const auto i = static_cast<std::size_t>(at);
        if (i >= popits.size() || !popits[i]) continue;
        SetPicture(i, GlowSpr);
        if (auto sounds = popits[i]->template GetComponent<PopSounds>()) sounds->selectedPop = true;
    }
}

template <class Traits>
void Popit2DBoard<Traits>::MobileInput() {
    const bool epop = EpopMode();
    for (const Touch& t : Input::touches()) {
        // A finger on a button, a dialog or a pop-out belongs to the interface, not the board.
        if (EventSystem::IsPointerOverGameObject(t.fingerId)) continue;
        if (epop) Check_E_Hit(t.position);
        else CheckHit(t.position);
    }
}

template <class Traits>
void Popit2DBoard<Traits>::EditorInput() {
    if (!Input::GetMouseButton(0)) return;
    if (EventSystem::IsPointerOverGameObject(-1)) return;  // the mouse over the interface
    const glm::vec3 m = Input::mousePosition();
    if (EpopMode()) Check_E_Hit({m.x, m.y});
    else CheckHit({m.x, m.y});
}

template <class Traits>
Ref<GameObject> Popit2DBoard<Traits>::HitBubble(glm::vec2 screen) const {
    auto cam = Camera::main();
    if (!cam) return {};
    const float depth = transform()->position().z - cam->transform()->position().z;
    const glm::vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f}, 0.0f);
    if (!hit) return {};
    auto go = hit.collider->gameObject();
    if (!go || !go->CompareTag("obj")) return {};
    return go;
}

template <class Traits>
void Popit2DBoard<Traits>::CheckHit(glm::vec2 position) {
    Ref<GameObject> bubble = HitBubble(position);
    if (!bubble) return;
    bubble->SetActive(false);
    auto manager = Traits::Instance();
    if (manager && manager->fillAmountImage && manager->fillAmountImage->fillAmount < 1.0f)
        manager->FilImageAmountCall();
    count += 1;
    if (auto sounds = SoundManager::Instance.get()) sounds->PlayAudio("pop" + std::to_string(Random::Range(1, 6)), false);
    if (Dino::SoundManager::isHaptic) Haptics::RigidImpact();
    if (afterglow) afterglow->Popped(bubble, PopAfterglow::Kind::Pop);  // after the sound and haptic
    ChecktAllPophit();
}

template <class Traits>
void Popit2DBoard<Traits>::ChecktAllPophit() {
    // Cleared when no direct child of the board is active; the first active one settles it. The
    // search starts where the last one ended, so a board popped from one end to the other (or by
    // many fingers at once) finds a bubble still up at once rather than past all the popped ones.
    auto self = transform();
    const int children = self->childCount();
    for (int k = 0; k < children; ++k) {
        const int i = (upSearchFrom_ + k) % children;
        if (self->GetChild(i)->gameObject()->activeSelf()) {
            upSearchFrom_ = i;
            return;
        }
    }

    auto manager = Traits::Instance();
    if constexpr (Traits::kCelebrateSimple) {
        if (manager) manager->PlayParticles();
        this->Invoke(&Popit2DBoard::ShowInterstitailAD, kInterstitialDelay);
    }
    Debug::Log("<<<< POP IT COMPLETED >>>>");
    if (spikes) spikes->Play();
    if (manager) manager->FileUserExpericenBar(kExperiencePerBoard, gameObject()->name());
    if (auto sounds = SoundManager::Instance.get()) sounds->PlayOneShot("PopitLevelUp", 1.0f);
    this->Invoke(&Popit2DBoard::EnablePopit, kRefillDelay);
}

template <class Traits>
void Popit2DBoard<Traits>::Check_E_Hit(glm::vec2 pos) {
    Ref<GameObject> bubble = HitBubble(pos);
    if (!bubble) return;
    auto sounds = bubble->GetComponent<PopSounds>();
    bool target = false;
    if (sounds) {
        target = sounds->selectedPop;
        if (target) count += 1;
        const AudioClipRef& clip = target ? sounds->Popsound : sounds->warningSound;
        if constexpr (Traits::kEpopSoundViaSetSound) {
            sounds->setSound(clip);
        } else if (sounds->PopsoundManager && clip) {
            sounds->PopsoundManager->PlayOneShot(clip);
        }
    }
    bubble->SetActive(false);
    if (Dino::SoundManager::isHaptic) {
        Haptics::RigidImpact();
        Debug::Log("in antistress game vibrations are True");
    }
    if (afterglow) afterglow->Popped(bubble, target ? PopAfterglow::Kind::Target : PopAfterglow::Kind::Wrong);
    CheckAll_E_hitPops();
}

template <class Traits>
void Popit2DBoard<Traits>::CheckAll_E_hitPops() {
    if constexpr (Traits::kLogEpopCheck)
        Debug::Log("Count     :" + std::to_string(count) + " List Size   :" + std::to_string(epops.size()));
    if (count < static_cast<int>(epops.size())) return;
    epops.clear();
    for (auto& p : popits) {
        if (!p || !p->gameObject()->activeSelf()) continue;
        p->gameObject()->SetActive(false);
        if (afterglow) afterglow->Popped(p->gameObject(), PopAfterglow::Kind::Clear);  // the rest sinks away
    }
    Debug::Log("E Pops Done");
    if constexpr (Traits::kCelebrateEpop) {
        if (auto manager = Traits::Instance()) manager->PlayParticles();
        if (auto sounds = SoundManager::Instance.get()) sounds->PlayOneShot("PopitLevelUp", 1.0f);
        this->Invoke(&Popit2DBoard::ShowInterstitailAD, kInterstitialDelay);
    }
    this->Invoke(&Popit2DBoard::ResetPop, kNextRoundDelay);
}

template <class Traits>
void Popit2DBoard<Traits>::ResetPop() {
    EnablePopit();
    GenerateRandomList();
}

template <class Traits>
void Popit2DBoard<Traits>::OnDisable() {
    if (EpopMode())
        if (auto manager = Traits::Instance()) manager->OnEpopReset.Remove(this, &Popit2DBoard::HomeBtnReset);
    for (auto& p : popits) {
        if (!p) continue;
        auto go = p->gameObject();
        if (auto sounds = go->template GetComponentInChildren<PopSounds>(true)) sounds->selectedPop = false;
        go->SetActive(true);
    }
    for (std::size_t i = 0; i < popits.size(); ++i) SetPicture(i, i < defaultSpr.size() ? defaultSpr[i] : nullptr);
    popits.clear();
    // Every bubble is back up, so nothing counts towards the next round; a count left over from
    // an interrupted round would otherwise end the next E-pop round early.
    count = 0;
}

template <class Traits>
void Popit2DBoard<Traits>::HomeBtnReset() {
    epops.clear();
    Maxnum = 0;
    count = 0;
    auto manager = Traits::Instance();
    if (!manager) return;
    for (auto& level : manager->Levels)
        if (level) level->SetActive(false);
    if (manager->EpopsSelectionUI) manager->EpopsSelectionUI->SetActive(true);
}

template <class Traits>
void Popit2DBoard<Traits>::ShowInterstitailAD()
    requires Traits::kShowsInterstitial
{
    if (auto ads = GMAdsManager::Instance()) ads->Show_Interstitial();
    Debug::Log("Ad showed");
}
