// A bubble for the hand-built board fixtures: "Bubble<i>" under the board at `at`, tagged "obj",
// with a box collider 0.8 units square (the fixtures lay bubbles one unit apart).
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"

inline Ref<GameObject> MakeGridBubble(const Ref<Transform>& board, int i, glm::vec3 at) {
    auto bubble = GameObject::Create("Bubble" + std::to_string(i), board);
    bubble->SetTag("obj");
    bubble->transform()->SetLocalPosition(at);
    bubble->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
    return bubble;
}
