// Colours, palettes, the start-up warm-up and the cache.
#include "kit/art/ArtCommon.h"

#include <chrono>

#include "platform/services/BesideWork.h"

using namespace ArtDetail;


// ---- colours ------------------------------------------------------------------------------
glm::vec4 ArtKit::Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

const std::vector<glm::vec4>& ArtKit::Rainbow() {
    static const std::vector<glm::vec4> colours = {Hex(0xFF5C7A), Hex(0xFF9A3D), Hex(0xFFD43B), Hex(0x6BD968),
                                                   Hex(0x3EC7E0), Hex(0x5B8DEF), Hex(0xA772F0)};
    return colours;
}

const std::vector<glm::vec4>& ArtKit::Pastel() {
    static const std::vector<glm::vec4> colours = {Hex(0xFFA8B8), Hex(0xFFC89A), Hex(0xFFE99A), Hex(0xB5EDA5),
                                                   Hex(0x9EE3EF), Hex(0xA9C3FA), Hex(0xD3B5FA)};
    return colours;
}

const std::vector<std::vector<glm::vec4>>& ArtKit::Palettes() {
    static const std::vector<std::vector<glm::vec4>> rows = {
        Rainbow(),
        Pastel(),
        {Hex(0xFF7EB6), Hex(0xFFB3D9), Hex(0xC792EA), Hex(0x8FD3FF), Hex(0xFFF07C)},  // candy
        {Hex(0x38C6D9), Hex(0x4FA3F7), Hex(0x6C7BF2), Hex(0x7EE0C3), Hex(0xB8F2E6)},  // ocean
        {Hex(0xFF6F61), Hex(0xFF9F68), Hex(0xFFC46B), Hex(0xF78FB3), Hex(0xC56CF0)},  // sunset
    };
    return rows;
}

// ---- bubbles ------------------------------------------------------------------------------

void ArtKit::WarmStartup() {
    // The privacy screen and splash show the logo, a background, a dialog and two buttons.
    Logo();
    Background(KitBackground::Sky);
    DialogPanel(Rainbow()[5]);
    PillButton(Rainbow()[3]);
    PillButton(Rainbow()[0]);
}

void ArtKit::Painted(const SpriteRef& sprite) {
    if (!sprite || !sprite->texture || paintWhenDrawn) return;
    if (probing && !sprite->texture->made()) throw Missing{};
    sprite->texture->data();
}

ArtAhead ArtKit::MakeAhead(ArtRequests asked, int workers, bool painted) {
    using Requests = ArtRequests;
    // Only what would make something: a request that finds every picture it asks for cached
    // (a scene opened again) costs no work at all.
    Requests requests;
    // The probe throws to stop a request at its first missing picture; a browser page catches no
    // C++ exceptions, and without threads the work runs at once anyway, so there it is skipped.
    if (!workerCaches && BesideWork::HasThreads()) {
        struct Probe {
            explicit Probe(bool painted) {
                probing = true;
                paintWhenDrawn = !painted;
            }
            ~Probe() { probing = paintWhenDrawn = false; }
        };
        for (auto& request : asked) {
            const Probe probe(painted);
            try {
                request();
            } catch (const Missing&) {
                requests.push_back(std::move(request));
            }
        }
    } else {
        requests = std::move(asked);
    }
    const std::size_t pieces = std::clamp<std::size_t>(std::size_t(std::max(workers, 1)), 1, std::max<std::size_t>(requests.size(), 1));
    std::vector<Requests> shares(pieces);
    for (std::size_t i = 0; i < requests.size(); ++i) shares[i % pieces].push_back(std::move(requests[i]));
    std::vector<std::future<std::shared_ptr<ArtCaches>>> work;
    for (auto& share : shares) {
        work.push_back(BesideWork::Start<std::shared_ptr<ArtCaches>>([share = std::move(share), painted] {
            // Every cache lookup of this work goes to caches of its own: the game's are the
            // main thread's alone.
            auto caches = std::make_shared<ArtCaches>();
            workerCaches = caches.get();
            paintWhenDrawn = !painted;
            try {
                for (const auto& request : share) request();
            } catch (...) {
                workerCaches = nullptr;
                paintWhenDrawn = false;
                throw;
            }
            workerCaches = nullptr;
            paintWhenDrawn = false;
            return caches;
        }));
    }
    return ArtAhead(std::move(work));
}

ArtAhead& ArtAhead::operator=(ArtAhead&& other) noexcept {
    if (this != &other) {
        Wait();
        work_ = std::move(other.work_);
    }
    return *this;
}

ArtAhead::~ArtAhead() { Wait(); }

void ArtAhead::Wait() {
    for (auto& w : work_)
        if (w.valid()) w.wait();
    work_.clear();
}

bool ArtAhead::Ready() const {
    return std::all_of(work_.begin(), work_.end(), [](const auto& w) {
        return !w.valid() || w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void ArtAhead::Take() {
    auto& game = GameCaches();
    // A picture the cache holds keeps its sprite; when it let go of its pixels, it takes the
    // ones painted for it (the same picture, painted elsewhere).
    auto refill = [](const SpriteRef& kept, const SpriteRef& painted) {
        if (kept && painted && kept != painted && kept->texture && painted->texture && !kept->texture->made() &&
            painted->texture->made())
            kept->texture->AdoptMade(*painted->texture);
    };
    for (auto& w : work_) {
        if (!w.valid()) continue;
        const std::shared_ptr<ArtCaches> made = w.get();
        for (auto& [key, sprite] : made->sprites)
            if (auto [at, added] = game.sprites.insert({key, sprite}); !added) refill(at->second, sprite);
        for (auto& [key, list] : made->lists)
            if (auto [at, added] = game.lists.insert({key, list}); !added && at->second.size() == list.size())
                for (std::size_t i = 0; i < list.size(); ++i) refill(at->second[i], list[i]);
        for (auto& [key, board] : made->boards)
            if (auto [at, added] = game.boards.insert({key, board}); !added) refill(at->second.plate, board.plate);
    }
    work_.clear();
}

namespace {
std::size_t PixelBytes(bool paintedOnly) {
    std::size_t bytes = 0;
    auto add = [&](const SpriteRef& s) {
        if (s && s->texture && (!paintedOnly || s->texture->made()))
            bytes += std::size_t(s->texture->width()) * std::size_t(s->texture->height()) * 4;
    };
    for (auto& [key, sprite] : SpriteCache()) add(sprite);
    for (auto& [key, list] : ListCache())
        for (auto& sprite : list) add(sprite);
    for (auto& [key, board] : BoardCache()) add(board.plate);
    return bytes;
}
}  // namespace

std::size_t ArtKit::CachedPixelBytes() { return PixelBytes(false); }

std::size_t ArtKit::PaintedPixelBytes() { return PixelBytes(true); }

void ArtKit::ClearCache() {
    SpriteCache().clear();
    ListCache().clear();
    BoardCache().clear();
}

void ArtKit::LetGoUnheld() {
    // The cache's own reference is the only one left of a picture no scene object uses: it keeps
    // the sprite (a later request gets the same one) and lets go of the pixels, made again when
    // next wanted.
    auto letGo = [](const SpriteRef& s) {
        if (s && s.use_count() <= 1 && s->texture) s->texture->Forget();
    };
    for (auto& [key, sprite] : SpriteCache()) letGo(sprite);
    for (auto& [key, board] : BoardCache()) letGo(board.plate);
}
