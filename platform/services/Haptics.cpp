#include "platform/services/Haptics.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/services/Debug.h"

namespace {

constexpr std::size_t kMaxRecorded = 10000;

struct HapticState {
    std::shared_ptr<HapticBackend> backend;
    std::vector<HapticRequest> recorded;
};

HapticState& State() {
    static HapticState state;
    return state;
}

}  // namespace

const char* Haptics::KindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return "Selection";
        case HapticKind::Success: return "Success";
        case HapticKind::SoftImpact: return "SoftImpact";
        case HapticKind::RigidImpact: return "RigidImpact";
        case HapticKind::Transient: return "Transient";
    }
    return "Unknown";
}

void Haptics::Selection() { Play({HapticKind::Selection}); }
void Haptics::Success() { Play({HapticKind::Success}); }
void Haptics::SoftImpact() { Play({HapticKind::SoftImpact}); }
void Haptics::RigidImpact() { Play({HapticKind::RigidImpact}); }
void Haptics::Transient(float intensity, float sharpness) {
    Play({HapticKind::Transient, intensity, sharpness});
}

void Haptics::Play(HapticRequest request) {
    // NaN fails both comparisons of clamp's contract; treat it as no strength.
    auto unit = [](float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; };
    request.intensity = unit(request.intensity);
    request.sharpness = unit(request.sharpness);
    // Several a frame with many fingers: the line is put together without an allocation.
    constexpr std::string_view prefix = "Haptic: ";
    const std::string_view kind = KindName(request.kind);
    char line[40];
    const std::size_t kindChars = std::min(kind.size(), sizeof line - prefix.size());
    std::memcpy(line, prefix.data(), prefix.size());
    std::memcpy(line + prefix.size(), kind.data(), kindChars);
    Debug::Log(std::string_view(line, prefix.size() + kindChars));
    HapticState& s = State();
    // A long session must not grow without bound; tests look at far fewer than this.
    if (s.recorded.size() >= kMaxRecorded) s.recorded.erase(s.recorded.begin(), s.recorded.begin() + kMaxRecorded / 2);
    s.recorded.push_back(request);
    // Keep the backend alive through the call even if it replaces itself.
    if (auto backend = s.backend) backend->Play(request);
}

void Haptics::SetBackend(std::shared_ptr<HapticBackend> backend) { State().backend = std::move(backend); }

std::shared_ptr<HapticBackend> Haptics::Backend() { return State().backend; }

std::vector<HapticRequest> Haptics::Recorded() { return State().recorded; }

std::size_t Haptics::Count(HapticKind kind) {
    const auto& r = State().recorded;
    return static_cast<std::size_t>(
        std::count_if(r.begin(), r.end(), [kind](const HapticRequest& q) { return q.kind == kind; }));
}

void Haptics::ClearRecorded() { State().recorded.clear(); }
