// Synth: a small toolkit for making sound effects in code. Buffers are mono float samples at 44100 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class Synth {
public:
    static constexpr int kSampleRate = 44100;
    using Buffer = std::vector<float>;

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    // Attack, decay to sustain, hold for the rest of the note, release at its end (seconds; sustain 0..1).
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.0f;
        float release = 0.02f;
        float Level(float t, float duration) const;
    };

    // One note: a waveform whose pitch glides from startHz to endHz (exponentially) over its length.
    struct Voice {
        Wave wave = Wave::Sine;
        float startHz = 440.0f;
        float endHz = 440.0f;
        float duration = 0.1f;
        float gain = 1.0f;
        float duty = 0.5f;          // square waves only
        float vibratoHz = 0.0f;     // pitch wobble rate
        float vibratoDepth = 0.0f;  // fraction of the pitch
        Envelope envelope;
        std::uint32_t seed = 1;  // noise only: the same seed gives the same noise
    };

    static Buffer Silence(float seconds);
    static Buffer Render(const Voice& voice);
    // Adds `src` × gain into `into` starting `atSeconds` in, growing `into` as needed.
    static void Mix(Buffer& into, const Buffer& src, float atSeconds = 0.0f, float gain = 1.0f);
    // Filters (biquads); they keep the buffer's length.
    static void LowPass(Buffer& buf, float cutoffHz, float q = 0.707f);
    static void HighPass(Buffer& buf, float cutoffHz, float q = 0.707f);
    static void BandPass(Buffer& buf, float centreHz, float q = 1.0f);
    // Soft clip (tanh) driven by `drive` for a warmer, rounder body.
    static void Saturate(Buffer& buf, float drive);
    static void FadeIn(Buffer& buf, float seconds);
    static void FadeOut(Buffer& buf, float seconds);
    // Scales so the largest magnitude is `peak` (a silent buffer stays silent).
    static void Normalize(Buffer& buf, float peak = 0.9f);
    static float Peak(const Buffer& buf);
    static float Rms(const Buffer& buf);
    static AudioClipRef ToClip(std::string name, Buffer buf);
};
