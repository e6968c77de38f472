#include "minigames/Memory/MemoryTileView.h"

#include <algorithm>
#include <cmath>

#include "minigames/Memory/MemoryTiles.h"
#include "platform/engine/Transform.h"

void MemoryTileView::LateUpdate() {
    if (!tile) return;
    // The card's picture side faces along the tile's local up axis; the camera looks along +z.
    const glm::vec3 normal = tile->transform()->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const bool pictureSide = normal.z < 0.0f;
    const float width = std::max(std::fabs(normal.z), 0.04f);
    // A turning card lifts a little, so the flip reads as a flip and not a squeeze.
    const float lift = 1.0f + 0.08f * (1.0f - std::fabs(normal.z));
    transform()->SetLocalScale({size * width * lift, size * lift, 1.0f});
    if (face) face->SetEnabled(pictureSide);
    if (back) back->SetEnabled(!pictureSide);
}
