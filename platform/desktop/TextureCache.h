// TextureCache: Texture2D pictures uploaded to SDL textures once, and again only when their pixels
// change (the texture's version). Keyed by the texture's address, checked against a weak pointer
// so a freed texture whose address is reused is never mistaken for the old one.
#pragma once

#include <map>
#include <memory>

#include <SDL.h>

#include "platform/render/Texture2D.h"

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture for `tex` (nullptr when it cannot be made).
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& tex);
    // Lets go of textures whose pictures are gone.
    void Prune();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        unsigned long version = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::map<const Texture2D*, Entry> entries_;
};
