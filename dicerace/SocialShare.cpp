/*
 * Shares the icon, a text and the store link through the system share sheet. ShareApplication
 * starts a coroutine that waits for the end of the frame, gets the icon's pixels from
 * textureFromSprite, writes them as a PNG to the temporary cache folder and passes the file's path
 * on. Without a picture or a written file it logs an error and stops before the sheet opens.
 */
#include "dicerace/SocialShare.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/ShareSheet.h"

#ifndef KELVARO_STORE_HOST
// This is the fallback; a build can define the macro itself to use another host.
#define KELVARO_STORE_HOST "play.google.com"
#endif

SocialShare::SocialShare() : storeHost(KELVARO_STORE_HOST) {}

std::string SocialShare::StoreLink() const {
    return "https://" + storeHost + "/store/apps/details?id=" + Application::identifier();
}

void SocialShare::ShareApplication() { StartCoroutine(ShareAtEndOfFrame()); }

// The rect holds x, y, width and height in x, y, z and w. A sprite that covers its whole texture
// returns that shared texture, not a copy, so callers must not change the result.
std::shared_ptr<Texture2D> SocialShare::textureFromSprite(const Sprite& sprite) {
    const auto& source = sprite.texture;
    if (!source) return nullptr;
    // Both sides decide: a full-width strip of an atlas is not the whole atlas.
    if (sprite.rect.z == static_cast<float>(source->width()) && sprite.rect.w == static_cast<float>(source->height()))
        return source;
    const int x = std::max(0, static_cast<int>(std::floor(sprite.rect.x)));
    const int y = std::max(0, static_cast<int>(std::floor(sprite.rect.y)));
    // The cut is clamped to the source: at x 200 in a 256-wide texture, a width of 100 becomes 56.
    // A rect that starts past the edge gives zero or less and returns null below.
    const int w = std::min(static_cast<int>(std::floor(sprite.rect.z)), source->width() - x);
    const int h = std::min(static_cast<int>(std::floor(sprite.rect.w)), source->height() - y);
    if (w <= 0 || h <= 0) return nullptr;
    auto copy = std::make_shared<Texture2D>(w, h, source->name() + "-cut");
    // Rows run from the top in both textures, four bytes a pixel.
    for (int row = 0; row < h; ++row)
        std::memcpy(copy->data() + static_cast<std::size_t>(row) * w * 4,
                    source->data() + (static_cast<std::size_t>(y + row) * source->width() + x) * 4,
                    static_cast<std::size_t>(w) * 4);
    copy->MarkChanged();
    return copy;
}

Routine SocialShare::ShareAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    std::shared_ptr<Texture2D> picture = Icon ? textureFromSprite(*Icon) : nullptr;
    if (!picture) {
        Debug::LogError("Share: there is no icon to share; the share sheet stays closed");
        co_return;
    }
    const std::vector<std::uint8_t> png = picture->EncodeToPNG();
    picture.reset();  // a cut copy goes now; the icon's own texture stays with the icon
    const std::string path = (std::filesystem::path(Application::temporaryCachePath()) / kFileName).string();
    // An empty encoding stops the test before the write, so no empty file is left behind.
    if (png.empty() || !Application::WriteAllBytes(path, png)) {
        Debug::LogError("Share: could not write " + path + "; the share sheet stays closed");
        co_return;
    }
    ShareRequest request;
    request.filePath = path;
    request.subject = kSubject;
    request.text = kText;
    request.title = kSubject;
    request.link = StoreLink();
    ShareSheet::Share(std::move(request), [](ShareResult result, const std::string& app) {
        Debug::Log(std::string("Share result: ") + ShareSheet::ResultName(result) + ", selected app: " + app);
    });
}
