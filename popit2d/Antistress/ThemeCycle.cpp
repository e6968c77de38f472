/*
 * Puts the next of five skies on the current board's background object; with no manager or no
 * background the press does nothing and makes no sound.
 */
#include "popit2d/Antistress/ThemeCycle.h"

#include <array>

#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"
#include "popit2d/Antistress/Popit2DManager.h"
#include "prefs_audio/SoundManager.h"

namespace Antistress {

void ThemeCycle::Next() {
    if (!manager || !manager->CurrentBG) return;
    static constexpr std::array kSkies = {KitBackground::Sky, KitBackground::Peach, KitBackground::Mint,
                                          KitBackground::Lavender, KitBackground::Lemon};
    // The step moves before it is used, so the first press shows index 1, Peach; Sky comes on the
    // fifth, when (4 + 1) % 5 wraps to 0.
    step_ = (step_ + 1) % int(kSkies.size());
    if (auto r = manager->CurrentBG->GetComponent<SpriteRenderer>()) {
        r->sprite = ArtKit::Background(kSkies[std::size_t(step_)]);
        r->color = {1, 1, 1, 1};
    }
    if (auto s = SoundManager::Instance.get()) s->PlayOneShot("Click", 1.0f);
}

}  // namespace Antistress
