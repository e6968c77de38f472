/*
 * Poses the tray from the clock alone: each update works out the dome weights and the tray's
 * angles afresh from Time::time(). Without domes it returns early, so the tray doesn't turn
 * either.
 */
#include "app/DemoTrayMotion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <cmath>

void DemoTrayMotion::Update() {
    const int count = static_cast<int>(bubbles.size());
    if (count == 0) return;
    const float t = static_cast<float>(Time::time());
    // A press travels across the tray; each dome goes down fast and springs back slowly.
    for (int i = 0; i < count; ++i) {
        // With 20 domes, domes 0 to 3 get turns 0, 7, 14 and 1, which scatters the presses. A
        // count divisible by 7 would give several domes the same turn.
        const int order = (i * 7) % count;
        float phase = std::fmod(t / pressEvery - static_cast<float>(order), static_cast<float>(count));
        // fmod keeps the sign of its first argument, so turns still ahead come out negative and
        // are wrapped round.
        if (phase < 0) phase += static_cast<float>(count);
        float w = 0.0f;
        if (phase < 0.25f) w = phase / 0.25f;
        else if (phase < 3.0f) w = 1.0f;
        else if (phase < 4.0f) w = 1.0f - (phase - 3.0f);
        if (auto& b = bubbles[static_cast<std::size_t>(i)]) b->SetBlendShapeWeight(0, 100.0f * w);
    }
    glm::vec3 e = baseEuler;
    if (turnOver) {
        // Hold, turn over in a second, hold, turn back.
        const float cycle = std::fmod(t, 6.0f);
        auto ease = [](float x) { return x * x * (3.0f - 2.0f * x); };
        float k = 0.0f;
        if (cycle < 2.0f) k = 0.0f;
        else if (cycle < 3.0f) k = ease(cycle - 2.0f);
        else if (cycle < 5.0f) k = 1.0f;
        else k = 1.0f - ease(cycle - 5.0f);
        e.y += 180.0f * k;
        e.z += 8.0f * std::sin(t * 0.8f);
    }
    if (turner) turner->SetLocalEulerAngles(e);
}
