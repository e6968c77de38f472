// BoardObject: a flat pop-it board as a scene object, from the art kit's plate and layout. The
// plate is drawn on the board object itself, scaled to fit the room given; each bubble is a child
// "<name>Bubble<i>" over its dimple, tagged "obj", with its dome picture and a box collider a
// little smaller than the dome. A scene adds the board's component and whatever its bubbles
// carry besides.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace BoardObject {

struct Placed {
    Ref<GameObject> board;
    std::vector<Ref<GameObject>> bubbles;  // in the layout's order
};

// `centre` in world units; the plate fits within `fit` (width, height) world units. `colour`
// gives bubble i's dome colour (empty: the colour of the band under it).
Placed Make(const std::string& name, const BoardArt& art, glm::vec3 centre, glm::vec2 fit,
            const std::function<glm::vec4(std::size_t)>& colour = {}, const Ref<Transform>& parent = {});

}  // namespace BoardObject
