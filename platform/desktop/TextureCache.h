// TextureCache: Texture2D pictures uploaded to SDL textures once, and again only when their pixels
// change (the texture's version). Keyed by the texture's address, checked against a weak pointer
// so a freed texture whose address is reused is never mistaken for the old one.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/render/Texture2D.h"

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture for `tex` (nullptr when it cannot be made).
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& tex);
    // With the software renderer, the same picture in the pixel format of the frame it is drawn
    // into (nullptr when there is none, or no such format was set). An opaque picture stretched
    // from it goes straight into the frame; from Get's copy it is first stretched into a new
    // picture of the whole size, then converted. The stretch treats every channel alike, so the
    // bytes agree. Kept while drawn on consecutive frames.
    SDL_Texture* InFrameFormat(const std::shared_ptr<Texture2D>& tex);
    // The pixel format of the frame drawn into, when the runtime knows it.
    void SetFrameFormat(Uint32 format) { frameFormat_ = format; }
    // True when every pixel of `tex` is opaque (it can be copied without blending). Remembered,
    // so asking again neither uploads the picture nor makes it again.
    bool Opaque(const std::shared_ptr<Texture2D>& tex);
    // A copy of `src` of `tex` resampled (area average) to w x h, or nullptr when there is none.
    // With a software renderer, scaling while blending is slow and filters poorly when shrinking,
    // so pictures drawn at a steady size get one. With any renderer, a large picture drawn smaller
    // gets one at once, and the full size is never uploaded (board thumbnails are a tenth of the
    // plate). A picture that can be made again lets go of its own pixels once the renderer holds
    // what it shows.
    SDL_Texture* Resized(const std::shared_ptr<Texture2D>& tex, SDL_Rect src, int w, int h);
    // While a frame is drawn (not eagerly): true when `tex`, a large picture shown smaller whose
    // pixels are still to be painted and that has no copy at that size yet, waits. Drawing in
    // software, every such picture is left out of the frame and painted after it (PaintHeld);
    // a hardware renderer paints the first one of a frame in it and others while that painting
    // leaves the frame its time. A screen of many board thumbnails fills in over a few frames
    // instead of stalling one; the frame after it is drawn regardless (see TakeHeldBack).
    bool PaintsLater(const std::shared_ptr<Texture2D>& tex, SDL_Rect src, int w, int h);
    // After a frame is drawn in software (begun at `frameBegan`, a performance counter): paints
    // the pictures it left out, one by one while the frame has taken under kPaintBeforeSeconds,
    // so a frame that drew a new screen paints none. A frame after one that painted none of
    // them paints at least one, so a screen that is always busy still fills in.
    // A board plate paints in about 7 ms: a frame that has taken 5 ms still has room for one.
    static constexpr double kPaintBeforeSeconds = 0.005;
    void PaintHeld(Uint64 frameBegan);
    // True when the frame just drawn left a picture for later (asking again says false).
    bool TakeHeldBack() { return std::exchange(heldBack_, false); }
    // Once a frame: lets go of pictures that are gone, of resized copies no longer drawn and of
    // full-size uploads no longer drawn.
    void EndFrame();
    void Prune();
    // A scene closed: after the next frame drawn, the renderer lets go of the copies that frame did
    // not draw (the closed scene's own). Their places stay, so a picture drawn again later goes up
    // again and is drawn exactly as it would have been had its copy stayed.
    void SceneChanged() { sweep_ = true; }
    // Lets go of every upload (headless: pictures go up for a screenshot and down after it); what
    // is drawn next stays exactly as it would have been.
    void Clear();
    // While the frame about to be drawn is signed: it draws `tex`.
    void Want(const Texture2D* tex) {
        if (auto it = entries_.find(tex); it != entries_.end()) it->second.wanted = frame_;
    }
    // Before that frame is drawn: the full-size uploads of signed pictures it does not draw (a
    // screen just left) go, but for the `keepBytes` drawn most lately, before its own pictures
    // are painted and go up beside them. Their places stay, as after a scene change.
    void LetGoUnwanted(std::size_t keepBytes);
    size_t size() const { return entries_.size(); }
    bool software() const { return software_; }
    // How many times pixels went up to an SDL texture: a change means some picture changed.
    unsigned long uploads() const { return uploads_; }
    // Eager: make resized copies at the first request (a picture drawn once, for a screenshot);
    // otherwise only for a size asked for on two frames running.
    void SetEager(bool eager) { eager_ = eager; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        unsigned long version = 0;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        long wanted = -1;  // the last frame signed that draws it; -1 for a picture never signed
    };
    struct Opacity {
        std::weak_ptr<Texture2D> source;
        unsigned long version = 0;
        bool opaque = false;
    };
    struct Entry2 {
        std::weak_ptr<Texture2D> source;
        unsigned long version = 0;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    using ResizeKey = std::tuple<const Texture2D*, int, int, int, int, int, int>;  // tex, src rect, size
    using SourceKey = std::tuple<const Texture2D*, int, int, int, int>;
    Entry* Find(const std::shared_ptr<Texture2D>& tex);
    SDL_Texture* MakeTexture(const Texture2D& tex);
    SDL_Texture* MakeResized(const Texture2D& tex, SDL_Rect src, int w, int h);
    // After an upload: a picture that can be made again keeps no pixels of its own (with the
    // software renderer, a large one only).
    void LetGoOfPixels(Texture2D& tex);
    SDL_Renderer* renderer_;
    bool software_ = false;
    bool eager_ = false;
    bool sweep_ = false;
    bool heldBack_ = false;
    Uint64 paintingSince_ = 0;  // when this frame began painting large pictures shown smaller (0: not yet)
    std::vector<std::weak_ptr<Texture2D>> held_;  // left out of this frame, in the order drawn
    bool paintedNoneBefore_ = false;  // the last frame that left pictures out painted none of them
    long frame_ = 0;
    unsigned long uploads_ = 0;
    std::map<ResizeKey, long> asked_;  // frame a size without a copy was last asked for
    std::map<const Texture2D*, Entry> entries_;
    std::map<const Texture2D*, Opacity> opacity_;
    std::map<ResizeKey, Entry2> resized_;
    std::map<const Texture2D*, Entry> inFrameFormat_;
    Uint32 frameFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::map<SourceKey, std::pair<long, int>> made_;  // resized copies made per picture: since frame, count
};
