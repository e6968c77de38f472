#include "toys/OwnColorSelection.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "toys/TwoSidedBlendShapes.h"

void OwnColorSelection::SetRandomMaterial() {
    // No colours to choose from: the toy keeps the ones it has.
    if (shapMats.empty()) return;
    for (int draw = 0; draw < kDraws; ++draw) {
        matIndex = Random::Range(0, static_cast<int>(shapMats.size()));
        if (matIndex != prevMatIndex) {
            prevMatIndex = matIndex;
            break;
        }
    }
    if (auto toy = GetComponent<TwoSidedBlendShapes>()) toy->SetMaterial(shapMats[static_cast<std::size_t>(matIndex)]);
}
