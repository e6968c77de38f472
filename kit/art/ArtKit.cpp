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

ArtAhead ArtKit::MakeAhead(ArtRequests requests, int workers) {
    using Requests = ArtRequests;
    const std::size_t pieces = std::clamp<std::size_t>(std::size_t(std::max(workers, 1)), 1, std::max<std::size_t>(requests.size(), 1));
    std::vector<Requests> shares(pieces);
    for (std::size_t i = 0; i < requests.size(); ++i) shares[i % pieces].push_back(std::move(requests[i]));
    std::vector<std::future<std::shared_ptr<ArtCaches>>> work;
    for (auto& share : shares) {
        work.push_back(BesideWork::Start<std::shared_ptr<ArtCaches>>([share = std::move(share)] {
            // Every cache lookup of this work goes to caches of its own: the game's are the
            // main thread's alone.
            auto caches = std::make_shared<ArtCaches>();
            workerCaches = caches.get();
            try {
                for (const auto& request : share) request();
            } catch (...) {
                workerCaches = nullptr;
                throw;
            }
            workerCaches = nullptr;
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
    for (auto& w : work_) {
        if (!w.valid()) continue;
        const std::shared_ptr<ArtCaches> made = w.get();
        game.sprites.insert(made->sprites.begin(), made->sprites.end());
        game.lists.insert(made->lists.begin(), made->lists.end());
        game.boards.insert(made->boards.begin(), made->boards.end());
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
