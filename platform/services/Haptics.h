// Haptics: selection, success, soft and rigid impact taps and a transient haptic with intensity
// and sharpness; none falls back to plain vibration.
//
// Every request is logged ("Haptic: <Kind>"), kept in a list that tests read, and handed to the
// backend. The default backend does nothing more; the desktop runtime installs one that nudges
// the screen. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

enum class HapticKind { Selection, Success, SoftImpact, RigidImpact, Transient };

struct HapticRequest {
    HapticKind kind = HapticKind::Selection;
    float intensity = 1.0f;  // 0..1
    float sharpness = 1.0f;  // 0..1
};

class HapticBackend {
public:
    virtual ~HapticBackend() = default;
    virtual void Play(const HapticRequest& request) = 0;
};

class Haptics {
public:
    static void Selection();
    static void Success();
    static void SoftImpact();
    static void RigidImpact();
    // Intensity and sharpness are clamped to [0, 1].
    static void Transient(float intensity, float sharpness);
    static void Play(HapticRequest request);

    // nullptr puts back the default backend.
    static void SetBackend(std::shared_ptr<HapticBackend> backend);
    static std::shared_ptr<HapticBackend> Backend();

    static std::vector<HapticRequest> Recorded();
    static std::size_t Count(HapticKind kind);
    static void ClearRecorded();

    static const char* KindName(HapticKind kind);
};
