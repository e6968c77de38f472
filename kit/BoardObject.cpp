/*
 * Builds the plate object first, then hangs the bubbles under it, so one scale on the board sizes
 * plate, domes and colliders together.
 */
#include "kit/BoardObject.h"

#include <algorithm>

#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"

namespace BoardObject {

Placed Make(const std::string& name, const BoardArt& art, glm::vec3 centre, glm::vec2 fit,
            const std::function<glm::vec4(std::size_t)>& colour, const Ref<Transform>& parent) {
    Placed placed;
    auto go = GameObject::Create(name, parent);
    go->transform()->SetPosition(centre);
    const glm::vec2 plateUnits = art.plate->sizeInUnits();
    // The smaller ratio keeps the plate's proportions: a 6.4 by 6.4 plate in a 5 by 4 space gets
    // min(0.78, 0.625) = 0.625 and ends up 4 by 4. This scale is local, so a parent's scale
    // multiplies it.
    const float scale = std::min(fit.x / plateUnits.x, fit.y / plateUnits.y);
    go->transform()->SetLocalScale({scale, scale, 1.0f});
    auto plate = go->AddComponent<SpriteRenderer>();
    plate->sprite = art.plate;
    plate->sortingOrder = 1;
    for (std::size_t i = 0; i < art.bubbles.size(); ++i) {
        auto bubble = GameObject::Create(name + "Bubble" + std::to_string(i), go->transform());
        bubble->SetTag("obj");
        // Layout centres are in unscaled plate units, hence local positions.
        bubble->transform()->SetLocalPosition({art.bubbles[i], 0.0f});
        auto r = bubble->AddComponent<SpriteRenderer>();
        r->sprite = ArtKit::Bubble(colour ? colour(i) : art.bubbleColours[i], art.bubblePx);
        r->sortingOrder = 2;
        bubble->AddComponent<BoxCollider2D>()->size = glm::vec2(art.bubbleDiameter * 0.96f);
        placed.bubbles.push_back(bubble);
    }
    placed.board = go;
    return placed;
}

}  // namespace BoardObject
