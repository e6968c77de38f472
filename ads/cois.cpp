/*
 * Moves a coin towards its target frame by frame until it's within kArriveDistance, then hides it
 * at once and destroys it a second later.
 */
#include "ads/cois.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"

#include <algorithm>

void cois::Start() { transform()->SetLocalScale(glm::vec3(1.0f)); }

void cois::Update() {
    if (!IsMovECoins || timer >= 1.0f) return;
    if (!targetPosTransForm) {  // the target went away with its scene: stop where we are
        IsMovECoins = false;
        return;
    }
    timer += Time::deltaTime() * speed;
    glm::vec3 from = transform()->position();
    glm::vec3 to = targetPosTransForm->position();
    // The share applies to the distance still left: at timer 0.3 with 2 units to go, the coin
    // moves 0.6. Once timer reaches 1 it lands on the target.
    transform()->SetPosition(from + (to - from) * std::clamp(timer, 0.0f, 1.0f));
    if (glm::distance(transform()->position(), to) <= kArriveDistance) {
        if (auto sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
        if (auto image = GetComponent<Image>()) image->SetEnabled(false);
        Destroy(gameObject(), 1.0f);
        IsMovECoins = false;
        timer = 0.0f;
    }
}
