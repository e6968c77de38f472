/*
 * Paints the ad, consent and share overlays on top of the game each time Draw is called, reading
 * what to show from the current services and keeping no state of its own but the pictures.
 * Positions are fractions of the painter's width and height, so the layout follows the canvas
 * size. A vec4 rectangle holds x, y, width and height, which makes r.z the width and r.w the
 * height. Picture and Pill do the drawing that the overlays share, and art() supplies the images.
 */
#include "platform/desktop/OverlayDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/consent/Consent.h"
#include "platform/services/ShareSheet.h"

namespace {
const glm::vec4 kInk{0.27f, 0.22f, 0.42f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.45f, 0.62f, 1.0f};

// Turns canvas fractions into pixels: x = 0.2 on a canvas 1080 wide becomes 216.
glm::vec4 Rect(const OverlayRect& r, float w, float h) { return {r.x * w, r.y * h, r.w * w, r.h * h}; }
}  // namespace

void OverlayDrawer::Picture(Painter& p, const SpriteRef& s, glm::vec4 r, glm::vec4 colour) {
    // A missing picture is skipped without a fallback, so callers that need something in its place
    // test the texture themselves.
    if (!s || !s->texture) return;
    const glm::vec2 c[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    p.SpriteQuad(*s, c, colour);
}

void OverlayDrawer::Pill(Painter& p, const SpriteRef& s, glm::vec4 r, glm::vec4 fallback, const std::string& label,
                         glm::vec4 labelColour) {
    if (s && s->texture) Picture(p, s, r);
    else p.FillRoundedRect(r, r.w * 0.5f, fallback);
    // The label keeps a quarter of the height free at each end, clear of the round caps. A pill of
    // 200x40 gives it 180 pixels from x + 10, with text of 16.8 pixels.
    p.DrawLabel(label, {r.x + r.w * 0.25f, r.y, r.z - r.w * 0.5f, r.w * 0.92f}, r.w * 0.42f, true, labelColour);
}

const OverlayArt& OverlayDrawer::art() {
    // The maker is dropped once it has run, so the pictures are made once and later calls return
    // the stored set. The first call can therefore take much longer than the rest.
    if (makeArt_) {
        art_ = makeArt_();
        makeArt_ = nullptr;
    }
    return art_;
}

void OverlayDrawer::Draw(Painter& p) {
    // Later layers cover earlier ones: a full-screen ad hides the banners, the consent dialog lies
    // over both, and the share notice stays readable above them all.
    DrawBanners(p);
    DrawFullScreenAd(p);
    DrawConsent(p);
    DrawShareNotice(p);
}

void OverlayDrawer::DrawShareNotice(Painter& p) {
    const std::string text = ShareSheet::notice();
    // No notice is pending when the text is empty, and then no pill is drawn either.
    if (text.empty()) return;
    // A dark pill low on the screen, clear of the game's bottom row of buttons.
    const float W = static_cast<float>(p.width()), H = static_cast<float>(p.height());
    const glm::vec4 r{W * 0.28f, H * 0.8f, W * 0.44f, H * 0.05f};
    p.FillRoundedRect(r, r.w * 0.5f, {0.2f, 0.15f, 0.3f, 0.9f});
    p.DrawText(text, r, r.w * 0.5f, true, TextCache::Align::Center, {1, 1, 1, 1});
}

void OverlayDrawer::DrawBanners(Painter& p) {
    const float W = static_cast<float>(p.width()), H = static_cast<float>(p.height());
    auto& net = HouseAdNetwork::Current();
    const auto& creatives = HouseAdNetwork::Creatives();
    for (const BannerState& b : net.Banners()) {
        const BannerRect br = HouseAdNetwork::Place(b, W, H);
        const glm::vec4 r{br.x, br.y, br.w, br.h};
        // The index wraps around the list, so 5 with three creatives picks number 2. The empty
        // test comes first, as a remainder by zero is undefined; without a creative the banner
        // shows just its frame, badge and logo.
        const HouseCreative* cr = creatives.empty() ? nullptr : &creatives[static_cast<size_t>(b.creative) % creatives.size()];
        // Picks the stacked layout for boxes and the one-row layout for strips: 300x250 is tall
        // since 250 > 150, while 320x50 is not since 50 < 160.
        const bool tall = b.size.Height > b.size.Width / 2;
        p.FillRoundedRect(r, std::min(r.z, r.w) * 0.12f, {1.0f, 0.97f, 0.99f, 0.97f});
        p.FillRoundedRect({r.x + 2, r.y + 2, r.z - 4, r.w - 4}, std::min(r.z, r.w) * 0.1f, {1.0f, 0.93f, 0.96f, 1.0f});
        // "Ad" badge in the corner, as banners carry.
        const float badge = std::max(10.0f, r.w * (tall ? 0.08f : 0.3f));
        p.FillRoundedRect({r.x + 4, r.y + 4, badge * 1.5f, badge}, badge * 0.3f, {1.0f, 0.78f, 0.25f, 1.0f});
        p.DrawText("Ad", {r.x + 4, r.y + 4, badge * 1.5f, badge}, badge * 0.7f, true, TextCache::Align::Center, {1, 1, 1, 1});
        if (tall) {
            const float logoH = r.w * 0.34f;
            Picture(p, art().logo, {r.x + r.z * 0.5f - logoH * 1.1f, r.y + r.w * 0.08f, logoH * 2.2f, logoH});
            if (cr) {
                p.DrawText(cr->headline, {r.x + 8, r.y + r.w * 0.44f, r.z - 16, r.w * 0.16f}, r.w * 0.085f, true,
                           TextCache::Align::Center, kInk);
                p.DrawText(cr->body, {r.x + 12, r.y + r.w * 0.6f, r.z - 24, r.w * 0.18f}, r.w * 0.06f, false,
                           TextCache::Align::Center, kInk);
                Pill(p, art().actionButton, {r.x + r.z * 0.2f, r.y + r.w * 0.8f, r.z * 0.6f, r.w * 0.14f}, kAccent,
                     cr->callToAction, {1, 1, 1, 1});
            }
        } else {
            const float logoH = r.w * 0.8f;
            Picture(p, art().logo, {r.x + badge * 1.5f + 8, r.y + r.w * 0.1f, logoH * 2.0f, logoH});
            if (cr) {
                // The headline takes what the badge, logo and button leave over. In a 640x100
                // strip at x = 0, the badge is 30 high and 45 wide and the logo 160 wide, so text
                // starts at 45 + 16 + 160 = 221; the button takes 166.4, leaving 244.6.
                const float tx = r.x + badge * 1.5f + 16 + logoH * 2.0f;
                const float cta = r.z * 0.26f;
                p.DrawLabel(cr->headline, {tx, r.y, r.x + r.z - tx - cta - 8, r.w}, r.w * 0.3f, true, kInk);
                Pill(p, art().actionButton, {r.x + r.z - cta - 6, r.y + r.w * 0.2f, cta, r.w * 0.6f}, kAccent,
                     cr->callToAction, {1, 1, 1, 1});
            }
        }
    }
}

void OverlayDrawer::DrawFullScreenAd(Painter& p) {
    auto& net = HouseAdNetwork::Current();
    const AdOverlayState& o = net.overlay();
    if (!o.showing) return;
    const float W = static_cast<float>(p.width()), H = static_cast<float>(p.height());
    if (art().background && art().background->texture) Picture(p, art().background, {0, 0, W, H});
    else p.FillRect({0, 0, W, H}, {0.98f, 0.90f, 0.95f, 1.0f});
    // A few bubbles bobbing gently around the logo: the ad's own animation, from its clock.
    const float t = static_cast<float>(net.now());
    // A row of bubbles on a gentle arc, each bobbing a little out of step with the next.
    const size_t nb = art().bubbles.size();
    for (size_t i = 0; i < nb; ++i) {
        // Spreads the bubbles evenly from 0 to 1; a single one goes in the middle, where the
        // division would be by zero.
        const float u = nb > 1 ? static_cast<float>(i) / static_cast<float>(nb - 1) : 0.5f;
        const float bs = W * 0.14f;
        const float bx = W * (0.16f + 0.68f * u);
        const float arc = (u - 0.5f) * (u - 0.5f) * 4.0f;  // 0 in the middle, 1 at the ends
        // The y axis points down, so the middle bubble rests higher, at 0.49 of the height, and
        // the end ones at 0.52. Each swings 0.012 either way, 1.1 radians behind or ahead of its
        // neighbour.
        const float by = H * (0.52f - 0.03f * (1.0f - arc)) + H * 0.012f * std::sin(t * 2.2f + static_cast<float>(i) * 1.1f);
        Picture(p, art().bubbles[i], {bx - bs * 0.5f, by - bs * 0.5f, bs, bs});
    }
    const auto& creatives = HouseAdNetwork::Creatives();
    const HouseCreative* cr = creatives.empty() ? nullptr : &creatives[static_cast<size_t>(o.creative) % creatives.size()];
    const float logoW = W * 0.78f;
    Picture(p, art().logo, {(W - logoW) * 0.5f, H * 0.12f, logoW, logoW * 0.5f});
    if (cr) {
        p.DrawText(cr->headline, {W * 0.08f, H * 0.36f, W * 0.84f, H * 0.06f}, W * 0.075f, true, TextCache::Align::Center,
                   kInk, {1, 1, 1, 0.9f});
        p.DrawText(cr->body, {W * 0.1f, H * 0.62f, W * 0.8f, H * 0.1f}, W * 0.048f, false, TextCache::Align::Center, kInk);
        // The rectangle comes from the ad network, so moving the button there moves the picture
        // too.
        Pill(p, art().actionButton, Rect(HouseAdNetwork::CallToActionRect(), W, H), kAccent, cr->callToAction, {1, 1, 1, 1});
    }
    // Countdown at the top left: the seconds left, and for a rewarded ad what it is for.
    const glm::vec4 cd{W * 0.04f, H * 0.03f, W * 0.5f, H * 0.055f};
    p.FillRoundedRect(cd, cd.w * 0.5f, {0.2f, 0.16f, 0.32f, 0.55f});
    std::string label;
    if (o.remaining > 0.0) {
        // Rounding up keeps the count from showing 0 while time is left: 2.3 seconds read as 3,
        // and 0.2 as 1.
        const int secs = static_cast<int>(std::ceil(o.remaining));
        label = o.rewarded ? "Reward in " + std::to_string(secs) + " s" : "Ad · " + std::to_string(secs) + " s";
    } else {
        label = o.rewarded ? "Reward earned!" : "Ad";
    }
    p.DrawText(label, cd, cd.w * 0.5f, true, TextCache::Align::Center, {1, 1, 1, 1});
    // The first test guards the division. With 6 of 15 seconds left the bar is 0.6 full, and the
    // clamp covers a remaining time longer than the duration.
    if (o.duration > 0.0 && o.remaining > 0.0) {
        const float f = static_cast<float>(std::clamp(1.0 - o.remaining / o.duration, 0.0, 1.0));
        p.FillRoundedRect({cd.x + cd.w * 0.25f, cd.y + cd.w - 5, (cd.z - cd.w * 0.5f) * f, 3}, 1.5f, {1, 1, 1, 0.9f});
    }
    if (o.canClose) {
        const glm::vec4 r = Rect(HouseAdNetwork::CloseButtonRect(), W, H);
        const float s = std::min(r.z, r.w);
        // The largest square centred in the rectangle, so the round button is not stretched into
        // an oval.
        const glm::vec4 sq{r.x + (r.z - s) * 0.5f, r.y + (r.w - s) * 0.5f, s, s};
        if (art().closeButton && art().closeButton->texture) {
            Picture(p, art().closeButton, sq);
        } else {
            p.FillCircle({sq.x + s * 0.5f, sq.y + s * 0.5f}, s * 0.5f, {0.2f, 0.16f, 0.32f, 0.7f});
            p.DrawText("X", sq, s * 0.6f, true, TextCache::Align::Center, {1, 1, 1, 1});
        }
    }
}

void OverlayDrawer::DrawConsent(Painter& p) {
    const ConsentDialogState& d = ConsentService::Current().dialog();
    if (!d.showing) return;
    const float W = static_cast<float>(p.width()), H = static_cast<float>(p.height());
    // The dimming is translucent, so the game stays visible behind the dialog.
    p.FillRect({0, 0, W, H}, {0.16f, 0.12f, 0.26f, 0.55f});
    const glm::vec4 panel{W * 0.06f, H * 0.2f, W * 0.88f, H * 0.58f};
    // Border thickness follows the canvas width: a scale of 1.2 at 1080 pixels, 0.6 at 540.
    if (art().panel && art().panel->texture) p.SlicedSprite(*art().panel, panel, W / 1080.0f * 1.2f, {1, 1, 1, 1});
    else p.FillRoundedRect(panel, W * 0.05f, {1, 1, 1, 1});
    const float logoW = W * 0.46f;
    Picture(p, art().logo, {(W - logoW) * 0.5f, H * 0.225f, logoW, logoW * 0.5f});
    p.DrawText(d.title, {panel.x + W * 0.05f, H * 0.37f, panel.z - W * 0.1f, H * 0.06f}, W * 0.058f, true,
               TextCache::Align::Center, kInk);
    p.DrawText(d.body, {panel.x + W * 0.07f, H * 0.44f, panel.z - W * 0.14f, H * 0.14f}, W * 0.04f, false,
               TextCache::Align::Center, kInk);
    Pill(p, art().actionButton, Rect(ConsentService::AcceptButtonRect(), W, H), kAccent, d.acceptLabel, {1, 1, 1, 1});
    Pill(p, art().quietButton, Rect(ConsentService::DenyButtonRect(), W, H), {0.9f, 0.88f, 0.96f, 1.0f}, d.denyLabel, kInk);
}
