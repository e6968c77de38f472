/*
 * Builds sounds from code as mono float buffers at one fixed sample rate. Render turns a voice
 * description into samples, Mix layers buffers at time offsets, and the filters, saturation and
 * fades rework a buffer in place. ToClip comes last: it clamps the samples and wraps them as an
 * AudioClip, so levels should be settled with Normalize before it.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979323846f;

// A second-order filter with its coefficients already divided by a0; the defaults pass the signal
// through unchanged. Its history starts at zero on every Run, so filtering a sound in pieces would
// break continuity at the joins.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    void Run(Synth::Buffer& buf) const {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : buf) {
            const float y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The older history values must be shifted before the newer ones are overwritten, and
            // the input is saved before s is replaced by the output.
            x2 = x1;
            x1 = s;
            y2 = y1;
            y1 = y;
            s = y;
        }
    }
};

// Coefficients after the well-known audio EQ cookbook.
Biquad MakeBiquad(int kind, float hz, float q) {
    const float nyquist = Synth::kSampleRate * 0.5f;
    // Keeps the frequency above 0 and below Nyquist and q above 0, so alpha stays positive and the
    // divisions by q and a0 are well defined.
    hz = std::clamp(hz, 10.0f, nyquist * 0.98f);
    q = std::max(q, 0.05f);
    const float w = 2 * kPi * hz / Synth::kSampleRate;
    const float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float b0, b1, b2;
    if (kind == 0) {  // low pass
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
    } else if (kind == 1) {  // high pass
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
    } else {  // band pass, 0 dB peak
        b0 = alpha, b1 = 0, b2 = -alpha;
    }
    const float a0 = 1 + alpha;
    return {b0 / a0, b1 / a0, b2 / a0, (-2 * cw) / a0, (1 - alpha) / a0};
}
}  // namespace

// With attack 0.1, decay 0.1 and sustain 0.5, the level at t = 0.15 is 1 - 0.5 * 0.5 = 0.75.
// Release multiplies whichever stage is running, so a sound too short for its stages still fades
// towards 0.
float Synth::Envelope::Level(float t, float duration) const {
    if (t < 0 || t >= duration) return 0.0f;
    float level;
    if (attack > 0 && t < attack) {
        level = t / attack;
    } else if (decay > 0 && t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * ((t - attack) / decay);
    } else {
        level = sustain;
    }
    const float untilEnd = duration - t;
    if (release > 0 && untilEnd < release) level *= untilEnd / release;
    return level;
}

Synth::Buffer Synth::Silence(float seconds) {
    // Negative lengths give an empty buffer, and fractions of a sample are dropped.
    return Buffer(static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f);
}

Synth::Buffer Synth::Render(const Voice& v) {
    Buffer out = Silence(v.duration);
    // The glide is exponential, so equal times cover equal musical intervals: from 200 to 800 Hz
    // the midpoint is 400 Hz, not 500. If either end is 0 or less, the pitch holds at startHz.
    const float ratio = (v.startHz > 0 && v.endHz > 0) ? v.endHz / v.startHz : 1.0f;
    double phase = 0.0;
    // A xorshift generator stays at 0 forever once there, so seed 0 becomes 1. Equal seeds give
    // equal noise.
    std::uint32_t state = v.seed ? v.seed : 1u;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float u = v.duration > 0 ? t / v.duration : 0.0f;
        float hz = v.startHz * std::pow(ratio, u);
        if (v.vibratoDepth > 0) hz *= 1.0f + v.vibratoDepth * std::sin(2 * kPi * v.vibratoHz * t);
        // Phase is accumulated in cycles, not computed from t, so the waveform stays continuous
        // while the frequency changes. Wrapping it to 0..1 keeps precision in long sounds.
        phase += double(hz) / kSampleRate;
        phase -= std::floor(phase);
        const float p = float(phase);
        float s = 0;
        switch (v.wave) {
            case Wave::Sine: s = std::sin(2 * kPi * p); break;
            case Wave::Triangle: s = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
            case Wave::Square: s = p < v.duty ? 1.0f : -1.0f; break;
            case Wave::Saw: s = 2.0f * p - 1.0f; break;
            case Wave::Noise:
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                s = float(state) / 2147483648.0f - 1.0f;
                break;
        }
        out[i] = s * v.gain * v.envelope.Level(t, v.duration);
    }
    return out;
}

// Grows the destination when the source runs past its end, and treats a negative start as 0. Sums
// may exceed 1 here.
void Synth::Mix(Buffer& into, const Buffer& src, float atSeconds, float gain) {
    const std::size_t at = static_cast<std::size_t>(std::max(0.0f, atSeconds) * kSampleRate);
    if (into.size() < at + src.size()) into.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) into[at + i] += src[i] * gain;
}

void Synth::LowPass(Buffer& buf, float cutoffHz, float q) { MakeBiquad(0, cutoffHz, q).Run(buf); }
void Synth::HighPass(Buffer& buf, float cutoffHz, float q) { MakeBiquad(1, cutoffHz, q).Run(buf); }
void Synth::BandPass(Buffer& buf, float centreHz, float q) { MakeBiquad(2, centreHz, q).Run(buf); }

void Synth::Saturate(Buffer& buf, float drive) {
    if (drive <= 0) return;
    // Dividing by tanh(drive) maps a full-scale input of 1 back to 1, so more drive lifts the
    // quieter parts without raising that ceiling.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : buf) s = std::tanh(s * drive) * norm;
}

// Over 4 samples the factors are 0, 0.25, 0.5 and 0.75. A zero length skips the loop, and with it
// the division by n; FadeOut mirrors this from the last sample backwards.
void Synth::FadeIn(Buffer& buf, float seconds) {
    const std::size_t n = std::min(buf.size(), static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) buf[i] *= float(i) / float(n);
}

void Synth::FadeOut(Buffer& buf, float seconds) {
    const std::size_t n = std::min(buf.size(), static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) buf[buf.size() - 1 - i] *= float(i) / float(n);
}

float Synth::Peak(const Buffer& buf) {
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Synth::Rms(const Buffer& buf) {
    if (buf.empty()) return 0.0f;
    double sum = 0;
    for (float s : buf) sum += double(s) * s;
    return float(std::sqrt(sum / double(buf.size())));
}

void Synth::Normalize(Buffer& buf, float peak) {
    const float current = Peak(buf);
    // A practically silent buffer is left as it is, since the gain would be enormous or a division
    // by zero.
    if (current <= 1e-9f) return;
    const float k = peak / current;
    for (float& s : buf) s *= k;
}

AudioClipRef Synth::ToClip(std::string name, Buffer buf) {
    for (float& s : buf) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(std::move(name), kSampleRate, 1, std::move(buf));
}
