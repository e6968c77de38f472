/*
 * Turns touches into popped peas and takes each emptied pod through its cycle. TestTouch finds an
 * unpopped pea, PopPea changes it, and CheckAllPeaOut starts the coroutine once the counted peas
 * are popped; MoveInStarPlayPos then refills the pod and brings it back. A popped pea has its flag
 * set and its collider off until that refill restores both.
 */
#include "toys/PeaPopManager.h"

#include <string>

#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "prefs_audio/SoundManagerpeas.h"
#include "toys/Pea.h"
#include "toys/TouchPoints.h"

void PeaPopManager::Update() {
    for (glm::vec2 p : TouchPoints::Current()) TestTouch(p);
}

void PeaPopManager::TestTouch(glm::vec2 screen) {
    auto cam = Camera::main();
    if (!cam) return;
    const glm::vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // A ray of no length tests a single point, so it finds a collider lying under the finger.
    RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f}, 0.0f);
    if (!hit || !hit.collider->CompareTag("Pea")) return;
    auto pea = hit.collider->GetComponent<Pea>();
    if (!pea || pea->PeaPresFound) return;
    PopPea(pea);
}

// The pointer leads into peaData and holds only while that vector is unchanged, so the delayed
// steps carry the index and look the pod up again.
const PeaData* PeaPopManager::Pod(int index) const {
    if (index < 0 || index >= static_cast<int>(peaData.size())) {
        Debug::LogError("PeaPopManager: no pod " + std::to_string(index) + " (there are " +
                        std::to_string(peaData.size()) + ")");
        return nullptr;
    }
    return &peaData[static_cast<size_t>(index)];
}

void PeaPopManager::PopPea(const Ref<Pea>& pea) {
    if (auto col = pea->GetComponent<Collider2D>()) col->SetEnabled(false);
    // The pea's place in its pod picks its popped picture, so the third child takes
    // PeaSpriteArr[2]. Reordering the children changes the pictures.
    const int i = pea->transform()->GetSiblingIndex();
    if (i >= 0 && i < static_cast<int>(PeaSpriteArr.size())) {
        if (auto r = pea->GetComponent<SpriteRenderer>()) r->sprite = PeaSpriteArr[static_cast<size_t>(i)];
    } else {
        Debug::LogError("PeaPopManager: no popped picture for pea " + std::to_string(i));
    }
    if (Ref<SoundManagerpeas> sounds = SoundManagerpeas::Instance) sounds->PlayOneShot("pop", 1.0f);
    Haptics::Selection();
    // Must come before CheckAllPeaOut, which would otherwise find this pea still unpopped and
    // never finish the pod.
    pea->PeaPresFound = true;
    if (PeaBurst) {
        auto burst = PeaBurst({});
        if (burst) {
            burst->transform()->SetPosition(pea->transform()->position());
            Destroy(burst, kBurstSeconds);
        }
    }
    CheckAllPeaOut(pea);
}

void PeaPopManager::CheckAllPeaOut(const Ref<Pea>& pea) {
    const PeaData* pod = Pod(pea->peaIndex);
    if (!pod || !pod->PeaObj) return;
    auto t = pod->PeaObj->transform();
    // The pod's last child is not a pea of the count.
    for (int c = 0; c + 1 < t->childCount(); ++c) {
        auto other = t->GetChild(c)->gameObject()->GetComponent<Pea>();
        // One counted child that is unpopped, or has no Pea component, keeps the pod in place.
        if (!other || !other->PeaPresFound) return;
    }
    StartCoroutine(DoMoveOutPeaOnComplete(pea->peaIndex));
}

Routine PeaPopManager::DoMoveOutPeaOnComplete(int index) {
    co_await WaitForSeconds{kWaitSeconds};
    const PeaData* pod = Pod(index);
    if (!pod || !pod->PeaObj) co_return;
    // The manager may be gone when the slide ends, so the callback tests its reference before
    // using it.
    TweenMove(pod->PeaObj->transform(), pod->nextOutPos, kSlideSeconds).OnComplete([self = Ref<PeaPopManager>(this), index] {
        if (self) self->MoveInStarPlayPos(index);
    });
    // Any number other than 1 counts as the second pod. Neither flag is cleared here, so refilling
    // a pod does not undo its part in showing home.
    if (pod->peaNum == 1) pea1 = true;
    else pea2 = true;
    if (pea1 && pea2 && home) home->SetActive(true);
}

void PeaPopManager::MoveInStarPlayPos(int index) {
    const PeaData* pod = Pod(index);
    if (!pod || !pod->PeaObj) return;
    auto t = pod->PeaObj->transform();
    t->SetPosition(pod->comeStartPos);
    // The number of intact pictures decides how many children are refilled: with five, children 0
    // to 4 are restored and a sixth is left alone.
    for (int i = 0; i < static_cast<int>(PeaPresSpriteArr.size()); ++i) {
        if (i >= t->childCount()) {
            Debug::LogError("PeaPopManager: pod " + std::to_string(index) + " has no pea " + std::to_string(i));
            break;
        }
        auto child = t->GetChild(i)->gameObject();
        if (auto r = child->GetComponent<SpriteRenderer>()) r->sprite = PeaPresSpriteArr[static_cast<size_t>(i)];
        if (auto col = child->GetComponent<Collider2D>()) col->SetEnabled(true);
        if (auto pea = child->GetComponent<Pea>()) pea->PeaPresFound = false;
    }
    TweenMove(t, pod->midPlayPosition, kSlideSeconds);
}
