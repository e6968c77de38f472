/*
 * Settles which layout is played and how many of its anchors are used; it expects at least one
 * layout and a chosen index within the list.
 */
#include "minigames/Shared/LayoutChoice.h"

#include "platform/engine/Transform.h"
#include "platform/services/Debug.h"

namespace LayoutChoice {

Choice Playable(const std::string& game, const std::vector<Ref<GameObject>>& layouts, int chosen, int pictures) {
    auto anchors = [&](int at) {
        const Ref<GameObject>& layout = layouts[static_cast<std::size_t>(at)];
        return layout ? layout->transform()->childCount() : 0;
    };
    const int count = static_cast<int>(layouts.size());
    // Wraps round the list: from 2 among four it tries 3, 0 and 1 and comes back to 2, so the
    // result needs the check below. A null layout counts as having no anchors.
    for (int tries = 0; anchors(chosen) == 0 && tries < count; ++tries) {
        Debug::LogError(game + ": layout " + std::to_string(chosen) + " has no anchors; trying the next");
        chosen = (chosen + 1) % count;
    }
    if (anchors(chosen) == 0) {
        Debug::LogError(game + ": no layout has anchors; the game ends at once");
        return {};
    }
    int k = anchors(chosen);
    if (k > pictures) {
        Debug::LogError(game + ": layout " + std::to_string(chosen) + " has " + std::to_string(k) + " anchors for " +
                        std::to_string(pictures) + " pictures; only " + std::to_string(pictures) + " are used");
        k = pictures;
    }
    return {chosen, k};
}

}  // namespace LayoutChoice
