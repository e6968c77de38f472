/*
 * Turns fingers and the held mouse into hits on toy colliders, and supplies what answers a press.
 * The steps chain: TouchPoints feeds Cast or CastAll, TakeBubble claims a hit, MeshOf finds the
 * mesh that WaitBlend presses in and WaitReset lets out. The functions keep no state of their own;
 * whether a bubble can be pressed is held in its collider's enabled flag, cleared by TakeBubble
 * and set again by WaitReset.
 */
#include "toys/ToyPress.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"
#include "popit2d/MobileCaseManger.h"
#include "prefs_audio/SoundManager.h"

namespace ToyPress {

std::vector<glm::vec2> TouchPoints() {
    std::vector<glm::vec2> points;
    for (const Touch& t : Input::touches())
        if (!EventSystem::IsPointerOverGameObject(t.fingerId)) points.push_back(t.position);
    if (Input::GetMouseButton(0) && !EventSystem::IsPointerOverGameObject(-1)) {
        const glm::vec3 m = Input::mousePosition();
        points.push_back({m.x, m.y});
    }
    return points;
}

bool Cast(glm::vec2 screen, RaycastHit& hit) {
    auto cam = Camera::main();
    if (!cam) return false;
    return Physics::Raycast(cam->ScreenPointToRay(screen), hit);
}

std::vector<RaycastHit> CastAll(const std::vector<glm::vec2>& screens) {
    std::vector<RaycastHit> out;
    auto cam = Camera::main();
    if (!cam || screens.empty()) return out;
    std::vector<Ray> rays;
    for (glm::vec2 p : screens) rays.push_back(cam->ScreenPointToRay(p));
    // Points that miss are dropped, so hit i need not belong to point i. Two fingers on one bubble
    // give two hits; TakeBubble lets the first through.
    for (auto& hit : Physics::RaycastEach(rays))
        if (hit) out.push_back(*hit);
    return out;
}

Ref<SkinnedMeshRenderer> MeshOf(const RaycastHit& hit) {
    auto go = hit.gameObject();
    if (!go) return {};
    if (auto own = go->GetComponent<SkinnedMeshRenderer>()) return own;
    return go->GetComponentInChildren<SkinnedMeshRenderer>(true);
}

Routine WaitBlend(Ref<SkinnedMeshRenderer> mesh, float step) {
    // `step` must be above zero or the loop never ends. A step of 30 shows 0, 30, 60, 90 and 100,
    // the last being 120 clamped. The mesh is tested again after each wait, as it may be destroyed
    // meanwhile.
    for (float w = 0.0f;; w += step) {
        if (!mesh) co_return;
        mesh->SetBlendShapeWeight(0, std::min(w, 100.0f));
        if (w >= 100.0f) co_return;
        co_await NextFrame{};
    }
}

Routine WaitReset(Ref<SkinnedMeshRenderer> mesh, Ref<BoxCollider> collider) {
    for (float w = 100.0f; w >= 0.0f; w -= 10.0f) {
        if (!mesh) co_return;
        mesh->SetBlendShapeWeight(0, w);
        co_await NextFrame{};
    }
    if (collider) collider->SetEnabled(true);
}

void Pop() {
    if (Ref<SoundManager> sounds = SoundManager::Instance) sounds->PlayAudio("pop", false);
}

void Tap() { Haptics::Transient(0.3f, 0.3f); }

bool TakeBubble(const RaycastHit& hit, const char* tag) {
    auto go = hit.gameObject();
    if (!go || !go->CompareTag(tag) || !hit.collider || !hit.collider->enabled()) return false;
    hit.collider->SetEnabled(false);
    return true;
}

void PayCoin(glm::vec3 point) {
    if (Ref<MobileCaseManger> counter = MobileCaseManger::Instance.get()) counter->AddCoin(point, -1, 1);
}

}  // namespace ToyPress
