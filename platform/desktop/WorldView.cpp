/*
 * Reduces a camera, or a flat canvas, to one matrix with a position and axes. Project then carries
 * world points through it to pixels, flipping y because pixels count down from the top.
 */
#include "platform/desktop/WorldView.h"

#include "platform/engine/Transform.h"

WorldView WorldView::Of(const Camera& cam, float width, float height) {
    WorldView v;
    v.width = width;
    v.height = height;
    v.view = cam.viewMatrix();
    v.viewProj = cam.projectionMatrix() * v.view;
    auto t = cam.transform();
    v.cameraPos = t->position();
    const glm::quat q = t->rotation();
    v.cameraForward = q * glm::vec3(0, 0, 1);
    v.cameraRight = q * glm::vec3(1, 0, 0);
    v.cameraUp = q * glm::vec3(0, 1, 0);
    v.orthographic = cam.orthographic;
    v.valid = width > 0 && height > 0;
    return v;
}

WorldView WorldView::OfCanvas(float width, float height, float canvasScale, float canvasUnitsPerUnit) {
    WorldView v;
    v.width = width;
    v.height = height;
    const float pxPerUnit = canvasScale * canvasUnitsPerUnit;
    // The canvas's origin is the centre of the picture, y up.
    v.viewProj = glm::mat4(1.0f);
    // With width 1000 and 100 pixels per unit the factor is 0.2, so x = 5 lands on 1, the right
    // edge.
    v.viewProj[0][0] = width > 0 ? 2.0f * pxPerUnit / width : 0.0f;
    v.viewProj[1][1] = height > 0 ? 2.0f * pxPerUnit / height : 0.0f;
    v.cameraPos = {0, 0, -10};
    v.orthographic = true;
    v.valid = width > 0 && height > 0 && pxPerUnit > 0;
    return v;
}

bool WorldView::Project(glm::vec3 world, glm::vec2& px, float& depth) const {
    const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
    depth = glm::dot(world - cameraPos, cameraForward);
    // Dividing by a w near zero or negative would blow up or mirror the point.
    if (clip.w <= 1e-6f) {
        px = {0, 0};
        return false;
    }
    const glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    px = {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
    return orthographic || depth > 0.0f;
}

// Steps along the camera's right, so a tilted camera still measures across the screen.
float WorldView::PixelsPerUnit(glm::vec3 world) const {
    glm::vec2 a, b;
    float d;
    Project(world, a, d);
    Project(world + cameraRight, b, d);
    return glm::length(b - a);
}
