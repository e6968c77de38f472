#include "platform/desktop/TextureCache.h"

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    auto it = entries_.find(tex.get());
    if (it != entries_.end() && it->second.source.lock() != tex) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           tex->width(), tex->height());
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        it = entries_.emplace(tex.get(), Entry{tex, 0, t}).first;
    }
    Entry& e = it->second;
    if (e.version != tex->version()) {
        SDL_UpdateTexture(e.texture, nullptr, tex->data(), tex->width() * 4);
        e.version = tex->version();
    }
    return e.texture;
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
