/*
 * Converts between a die value and the turn of the model, and lights the faces that a turn brings
 * into view. FaceNormal is the table both directions rest on: ShowingFace builds a pose from it,
 * while FrontFace and Refresh rotate it by the transform's current turn. ShowPose sets the turn
 * first and then calls Refresh, which reads it back.
 */
#include "dicerace/DieView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Transform.h"

namespace {
// The camera looks along +z, so a face seen head-on points along -z.
constexpr glm::vec3 kToCamera{0.0f, 0.0f, -1.0f};
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.6f, -1.0f));
}  // namespace

glm::vec3 DieView::FaceNormal(int v) {
    switch (v) {
        case 1: return {0, 0, -1};
        case 6: return {0, 0, 1};
        case 2: return {0, 1, 0};
        case 5: return {0, -1, 0};
        case 3: return {1, 0, 0};
        case 4: return {-1, 0, 0};
        default: return {0, 0, -1};
    }
}

glm::vec3 DieView::ShowingFace(int v, glm::quat lean) {
    const glm::vec3 n = FaceNormal(v);
    // The shortest turn from the face's direction to the camera; face 6, straight behind, turns about y.
    const glm::vec3 axis = glm::cross(n, kToCamera);
    // Faces 1 and 6 lie along the view line, so the cross product is near zero and cannot be
    // normalized. Face 2 takes the other path: its dot is 0, so it turns acos(0) = 90 degrees
    // about -x.
    const glm::quat turn = glm::length(axis) < 1e-4f
                               ? (n.z > 0.5f ? glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0))
                               : glm::angleAxis(std::acos(glm::clamp(glm::dot(n, kToCamera), -1.0f, 1.0f)), glm::normalize(axis));
    // The lean is applied after the turn, so it tilts every face the same way as seen from the
    // camera.
    return QuatToEuler(lean * turn);
}

int DieView::FrontFace() const {
    int best = 1;
    float bestDot = -2.0f;
    const glm::quat q = transform()->rotation();
    for (int v = 1; v <= 6; ++v) {
        const float d = glm::dot(q * FaceNormal(v), kToCamera);
        // The start value -2 is below the dot of two unit vectors, so face 1 is taken first; on a
        // tie the lower face stays.
        if (d > bestDot) {
            bestDot = d;
            best = v;
        }
    }
    return best;
}

void DieView::ShowPose(glm::vec3 localEuler) {
    transform()->SetLocalEulerAngles(localEuler);
    Refresh();
}

void DieView::Refresh() {
    const glm::quat q = transform()->rotation();
    for (int v = 1; v <= 6; ++v) {
        auto& face = faces[static_cast<std::size_t>(v - 1)];
        if (!face) continue;
        const glm::vec3 n = q * FaceNormal(v);
        const float facing = glm::dot(n, kToCamera);
        face->SetEnabled(facing > 0.01f);
        const float light = std::max(0.0f, glm::dot(n, kLight));
        // A face turned from the light gets 0.74. One seen head-on has light 1 / 1.25 = 0.8 and
        // gets 0.74 + 0.256 = 0.996, just under the cap.
        const float shade = std::min(1.0f, 0.74f + 0.32f * light);
        face->color = {shade, shade, shade * 0.98f + 0.02f, 1.0f};
    }
}
