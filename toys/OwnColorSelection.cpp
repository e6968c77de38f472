#include "toys/OwnColorSelection.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "toys/TwoSidedBlendShapes.h"

void OwnColorSelection::SetRandomMaterial() {
    // No colours to choose from: the toy keeps the ones it has.
    if (shapMats.empty()) return;
    const int count = static_cast<int>(shapMats.size());
    for (int draw = 0; draw < kDraws; ++draw) {
        matIndex = Random::Range(0, count);
        if (matIndex != prevMatIndex) break;
    }
    // Ten unlucky draws must not show the same colour again: take the next one instead.
    if (matIndex == prevMatIndex && count > 1) matIndex = (matIndex + 1) % count;
    prevMatIndex = matIndex;
    if (auto toy = GetComponent<TwoSidedBlendShapes>()) toy->SetMaterial(shapMats[static_cast<std::size_t>(matIndex)]);
}
