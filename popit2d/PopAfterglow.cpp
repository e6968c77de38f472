#include "popit2d/PopAfterglow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Time.h"

namespace {
constexpr float kTwoPi = 6.2831853f;

float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float EaseOutCubic(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

// Penner's back-out: 0 to 1 with a small overshoot past 1 on the way.
float BackOut(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

glm::vec3 RingColour(PopAfterglow::Kind kind) {
    switch (kind) {
        case PopAfterglow::Kind::Target: return {1.0f, 0.84f, 0.25f};
        case PopAfterglow::Kind::Wrong: return {1.0f, 0.38f, 0.34f};
        default: return {1.0f, 1.0f, 1.0f};
    }
}
}  // namespace

void PopAfterglow::Awake() {
    slots_.resize(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        auto copy = GameObject::Create("PopCopy" + std::to_string(i), transform());
        s.copyAt = copy->transform();
        s.copy = copy->AddComponent<SpriteRenderer>();
        s.copy->sortingOrder = sortingOrder;
        s.copy->SetEnabled(false);
        auto ringGo = GameObject::Create("PopRing" + std::to_string(i), transform());
        s.ringAt = ringGo->transform();
        s.ringShown = ringGo->AddComponent<SpriteRenderer>();
        s.ringShown->sortingOrder = sortingOrder + 1;
        s.ringShown->SetEnabled(false);
    }
}

void PopAfterglow::Popped(const Ref<GameObject>& bubble, Kind kind) {
    if (slots_.empty() || !bubble) return;
    auto picture = bubble->GetComponent<SpriteRenderer>();
    if (!picture || !picture->sprite) return;
    Slot& s = slots_[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % kSlots;
    s.copy->sprite = picture->sprite;
    s.at = bubble->transform()->position();
    s.scale = bubble->transform()->lossyScale().x;
    s.ringScale = ring ? picture->sprite->sizeInUnits().x * s.scale / ring->sizeInUnits().x : 1.0f;
    s.ringShown->sprite = ring;
    const glm::vec3 c = RingColour(kind);
    s.ringShown->color = {c, 0.0f};
    s.born = Time::time();
    s.kind = kind;
    s.live = true;
    s.placed = false;  // placed after the frame's touches: see LateUpdate
}

template <class ToLocal>
void PopAfterglow::Show(Slot& s, float age, ToLocal& local) const {
    const float t = std::clamp(age / kSinkTime, 0.0f, 1.0f);
    if (t < 1.0f) {
        const float e = EaseOutQuad(t);
        // Pressed flat at once, then smaller and flatter as it sinks into the dimple.
        s.copyAt->SetLocalScale({s.scale * (1.16f - 0.46f * e), s.scale * (0.78f - 0.2f * e), 1.0f});
        if (s.kind == Kind::Wrong) {
            // A wrong pop shakes its head.
            const float width = s.copy->sprite ? s.copy->sprite->sizeInUnits().x * s.scale : 0.0f;
            const float dx = 0.09f * width * std::sin(age * kTwoPi * 16.0f) * (1.0f - t);
            s.copyAt->SetLocalPosition(local({s.at.x + dx, s.at.y, s.at.z}));
        }
        const float shade = 0.86f - 0.16f * e;
        const glm::vec3 tint = s.kind == Kind::Wrong ? glm::vec3{1.0f, 0.62f, 0.6f} : glm::vec3{1.0f};
        const float fade = 1.0f - t;
        s.copy->color = {tint * shade, 0.95f * fade * std::sqrt(fade)};
        if (!s.copy->enabled()) s.copy->SetEnabled(true);
    } else if (s.copy->enabled()) {
        s.copy->SetEnabled(false);
    }

    const float u = std::clamp(age / kRingTime, 0.0f, 1.0f);
    if (ring && s.kind != Kind::Clear && u < 1.0f) {
        const float grow = s.ringScale * (0.8f + 0.75f * EaseOutCubic(u));
        s.ringAt->SetLocalScale({grow, grow, 1.0f});
        const float fade = 1.0f - u;
        s.ringShown->color.a = 0.85f * fade * std::sqrt(fade);
        if (!s.ringShown->enabled()) s.ringShown->SetEnabled(true);
    } else if (s.ringShown->enabled()) {
        s.ringShown->SetEnabled(false);
    }
}

void PopAfterglow::Hide(Slot& s) {
    s.live = false;
    if (s.copy) s.copy->SetEnabled(false);
    if (s.ringShown) s.ringShown->SetEnabled(false);
}

void PopAfterglow::Rise(const std::vector<Ref<BoxCollider2D>>& bubbles, const Ref<Transform>& board) {
    if (!board) return;
    const glm::vec3 centre = board->position();
    float farthest = 0.0f;
    for (const auto& b : bubbles)
        if (b) farthest = std::max(farthest, glm::length(glm::vec2(b->transform()->position() - centre)));
    const double now = Time::time();
    for (const auto& b : bubbles) {
        if (!b) continue;
        auto picture = b->GetComponent<SpriteRenderer>();
        if (!picture || !picture->sprite) continue;
        const float d = glm::length(glm::vec2(b->transform()->position() - centre));
        const double start = now + double(farthest > 0.0f ? kRiseSpread * d / farthest : 0.0f);
        auto same = std::find_if(risers_.begin(), risers_.end(),
                                 [&](const Riser& r) { return r.renderer.get() == picture.get(); });
        if (same == risers_.end()) {
            risers_.push_back({picture, picture->sprite->sizeInUnits(), start});
        } else {
            same->start = start;  // already rising: start again from the bottom
        }
        picture->drawSize = picture->sprite->sizeInUnits() * 0.01f;  // sunk flat until its turn
    }
}

void PopAfterglow::LateUpdate() {
    const double now = Time::time();
    // Moving a slot marks transforms changed, which makes the next touch query bring every collider
    // up to date: slots move here, after the frame's touches, so ten fingers cost one such update
    // in the next frame instead of one per finger. A pop of this frame shows at age 0, in the
    // touch's own frame.
    // The slots hang under this object, so a world place becomes theirs through its inverse,
    // worked out once for the frame rather than once a slot.
    glm::mat4 toLocal{1.0f};
    bool toLocalKnown = false;
    auto local = [&](glm::vec3 world) {
        if (!toLocalKnown) {
            toLocal = transform()->worldToLocalMatrix();
            toLocalKnown = true;
        }
        return glm::vec3(toLocal * glm::vec4(world, 1.0f));
    };
    for (auto& s : slots_) {
        if (!s.live) continue;
        if (!s.placed) {
            const glm::vec3 at = local(s.at);
            s.copyAt->SetLocalPosition(at);
            s.ringAt->SetLocalPosition(at);
            s.placed = true;
        }
        const float age = static_cast<float>(now - s.born);
        if (age >= std::max(kSinkTime, kRingTime)) Hide(s);
        else Show(s, age, local);
    }
    for (std::size_t i = 0; i < risers_.size();) {
        Riser& r = risers_[i];
        const float t = static_cast<float>((now - r.start) / kRiseTime);
        if (!r.renderer || t >= 1.0f) {
            if (r.renderer) r.renderer->drawSize = {0.0f, 0.0f};  // its own size again
            r = risers_.back();
            risers_.pop_back();
            continue;
        }
        if (t > 0.0f) r.renderer->drawSize = r.size * std::max(BackOut(t), 0.01f);
        ++i;
    }
}

int PopAfterglow::ShowingPops() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; }));
}
