// DieView: draws the die's model, a cube of six face pictures, on the flat screen. Each frame it
// shows the faces that look toward the camera, shaded by how squarely they face a light from the
// upper left, and hides the others (a picture has no back to hide itself). The roll animation
// sets the model's turn through ShowPose so the faces are right in the same frame.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"

class DieView : public ScriptBehaviour {
public:
    std::array<Ref<SpriteRenderer>, 6> faces;  // face v at faces[v - 1], children of this model

    // The outward direction of face v (1..6) in the model's own space; opposite faces add to 7.
    static glm::vec3 FaceNormal(int v);
    // The model turn (local Euler degrees) that shows face v to the camera, leaned by `lean`.
    static glm::vec3 ShowingFace(int v, glm::quat lean);
    // The face whose outward direction points most toward the camera.
    int FrontFace() const;

    void ShowPose(glm::vec3 localEuler);
    void Refresh();
    void LateUpdate() override { Refresh(); }
};
