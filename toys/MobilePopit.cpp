#include "toys/MobilePopit.h"

#include <algorithm>
#include <random>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "toys/ToyPress.h"

void MobilePopit::Start() {
    if (FrontParent) Front = FrontParent->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    total = static_cast<int>(Front.size());
    popits = Front;
}

void MobilePopit::Update() {
    // Every finger, whatever its phase; the first thing under each counts.
    for (const RaycastHit& hit : ToyPress::CastAll(ToyPress::TouchPoints())) Press(hit);
}

void MobilePopit::Press(const RaycastHit& hit) {
    if (!ToyPress::TakeBubble(hit, "obj")) return;
    ++count;
    ToyPress::Pop();
    ToyPress::Tap();
    ToyPress::PayCoin(hit.point);
    StartCoroutine(ToyPress::WaitBlend(ToyPress::MeshOf(hit), 20.0f));
    if (count == total) StartCoroutine(ResetBlends());
}

Routine MobilePopit::ResetBlends() {
    // A fresh generator for each ripple, seeded from the game's random source so a replay repeats it.
    std::minstd_rand shuffle(static_cast<std::uint_fast32_t>(Random::Range(1, 0x7fffffff)));
    std::vector<std::pair<std::uint_fast32_t, Ref<SkinnedMeshRenderer>>> keyed;
    for (auto& p : popits) keyed.push_back({shuffle(), p});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    popits.clear();
    for (auto& [key, p] : keyed) popits.push_back(p);

    int position = 0;
    co_await WaitForSeconds{kRippleDelay};
    const auto order = popits;
    for (const auto& bubble : order) {
        if (position % kBurst == 0) {
            ToyPress::Pop();  // silent in a scene without the sound service
            co_await NextFrame{};
        }
        if (bubble) StartCoroutine(ToyPress::WaitReset(bubble, bubble->GetComponent<BoxCollider>()));
        ++position;
    }
    count = 0;
}
