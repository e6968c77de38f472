/*
 * Lets the coloured picture be dragged and decides on release whether it found its shadow. The
 * press records the start and sets IsClick, which the drag and release handlers require; the
 * trigger callbacks meanwhile record the overlap in IsMatchedItem and matchedShapeObj.
 */
#include "minigames/ShadowMatch/ShadowItemDrage.h"

#include "minigames/ShadowMatch/ShadowFindManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void ShadowItemDrage::OnMouseDown() {
    if (!IsDrageServiceActive) return;
    startposition = glm::vec2(transform()->position());
    IsClick = true;
    if (auto manager = ShadowFindManager::Instance.get()) manager->GetDeActiveTutorialHand();
}

void ShadowItemDrage::OnMouseDrag() {
    if (!IsClick) return;
    auto camera = Camera::main();
    if (!camera) return;
    const glm::vec3 finger = camera->ScreenToWorldPoint(Input::mousePosition());
    transform()->SetPosition({finger.x + offset.x, finger.y + offset.y, 0.0f});
}

void ShadowItemDrage::OnMouseUp() {
    // A press on a silhouette leaves IsClick false, so its release does nothing.
    if (!IsClick) return;
    IsClick = false;
    if (IsMatchedItem && matchedShapeObj) {
        transform()->SetPosition(matchedShapeObj->transform()->position());
        if (auto manager = ShadowFindManager::Instance.get()) manager->GetActiveCompleteDialoge();
        return;
    }
    transform()->SetPosition({startposition, 0.0f});
}

void ShadowItemDrage::OnTriggerStay2D(Ref<Collider2D> other) {
    if (!other) return;
    auto item = other->GetComponent<ShadowItemDrage>();
    // Silhouettes of other pictures are passed over, so touching them cannot set a match.
    if (!item || item->shapeId != shapeId) return;
    IsMatchedItem = true;
    matchedShapeObj = other->gameObject();
}

void ShadowItemDrage::OnTriggerExit2D(Ref<Collider2D>) { IsMatchedItem = false; }
