// OverlayDrawer: what the ads and consent stand-ins put over the game: banners at their places,
// the full-screen house ad with its countdown and close button, the consent dialog, and the share
// stand-in's short notice. The pictures come from the game (OverlayArt, set by the executable);
// without them plain shapes do.
#pragma once

#include <functional>
#include <vector>

#include "platform/desktop/Painter.h"
#include "platform/render/Texture2D.h"

struct OverlayArt {
    SpriteRef background;   // stretched behind a full-screen ad
    SpriteRef logo;         // the game's logo
    SpriteRef panel;        // a 9-slice panel (dialogs, banners)
    SpriteRef closeButton;  // a round close button
    SpriteRef actionButton; // a wide pill for the call to action and "Consent"
    SpriteRef quietButton;  // a wide pill for the second choice ("Do not consent")
    std::vector<SpriteRef> bubbles;  // a few glossy bubbles to decorate the ad
};

class OverlayDrawer {
public:
    void SetArt(OverlayArt art) {
        art_ = std::move(art);
        makeArt_ = nullptr;
    }
    // The pictures made when an overlay first shows: the first frames seldom show one.
    void SetArt(std::function<OverlayArt()> make) {
        art_ = {};
        makeArt_ = std::move(make);
    }
    // The pictures (made now if they were still to be made).
    const OverlayArt& art();
    // Draws whatever the current engine's ad network and consent service show.
    void Draw(Painter& painter);

private:
    void DrawBanners(Painter& p);
    void DrawFullScreenAd(Painter& p);
    void DrawConsent(Painter& p);
    void DrawShareNotice(Painter& p);  // the share stand-in's "Link copied"
    void Picture(Painter& p, const SpriteRef& s, glm::vec4 rect, glm::vec4 colour = {1, 1, 1, 1});
    void Pill(Painter& p, const SpriteRef& s, glm::vec4 rect, glm::vec4 fallback, const std::string& label,
              glm::vec4 labelColour);
    OverlayArt art_;
    std::function<OverlayArt()> makeArt_;
};
