/*
 * Collects the overlay pictures from ArtKit into one OverlayArt value for the caller.
 */
#include "app/OverlayArt.h"

#include "kit/ArtKit.h"

OverlayArt KitOverlayArt() {
    OverlayArt art;
    art.background = ArtKit::Background(KitBackground::Lavender);
    art.logo = ArtKit::Logo();
    art.panel = ArtKit::Panel();
    art.closeButton = ArtKit::RoundButton(KitIcon::Close, ArtKit::Hex(0x9b8cff), 120);
    art.actionButton = ArtKit::PillButton(ArtKit::Hex(0xff7aa2), 420, 120);
    art.quietButton = ArtKit::PillButton(ArtKit::Hex(0xd9d2f5), 420, 110);
    const auto& colours = ArtKit::Rainbow();
    // Takes at most five colours; a shorter rainbow gives fewer bubbles, so the count isn't fixed.
    for (size_t i = 0; i < colours.size() && i < 5; ++i) art.bubbles.push_back(ArtKit::Bubble(colours[i], 120));
    return art;
}
