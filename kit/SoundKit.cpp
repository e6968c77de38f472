/*
 * Synthesizes the game's sounds from code instead of loading recordings. A table pairs each clip
 * name with a recipe that layers tones, bells and filtered noise into one buffer. The first
 * request for a name runs its recipe, fades and levels the result, turns it into a clip and caches
 * it; later requests return the cached clip. The cache is shared by all callers and has no lock,
 * so requests must not run at the same time on several threads. Filters act on whatever the buffer
 * holds at that moment, so the order of steps within a recipe shapes the sound.
 */
#include "kit/SoundKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/audio/Synth.h"

namespace {
using Buffer = Synth::Buffer;
using Wave = Synth::Wave;

// Fills in a voice for Synth::Render. Without a positive `endHz` the pitch holds at `hz`;
// otherwise it glides from one to the other. Noise voices pass 0 for `hz` and get their colour
// from a filter afterwards.
Synth::Voice Tone(Wave wave, float hz, float duration, float gain, Synth::Envelope env, float endHz = 0.0f) {
    Synth::Voice v;
    v.wave = wave;
    v.startHz = hz;
    v.endHz = endHz > 0 ? endHz : hz;
    v.duration = duration;
    v.gain = gain;
    v.envelope = env;
    return v;
}

// An envelope for struck sounds: it sustains at zero, so the sound has died away once the decay is
// over, and the 5 ms release only closes it.
Synth::Envelope Perc(float attack, float decay) { return {attack, decay, 0.0f, 0.005f}; }

// Equal temperament: 12 steps double the frequency and negative steps go below A4. Note(12) is 880
// Hz and Note(3) about 523 Hz, which is C5.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A bell-like tone: a few inharmonic partials that fade at different rates.
Buffer Bell(float hz, float duration, float gain = 1.0f) {
    Buffer out;
    // The upper two ratios are off whole numbers, which gives the metallic colour; exact multiples
    // would sound like one plain note.
    const float ratios[] = {1.0f, 2.0f, 3.01f, 4.2f};
    const float gains[] = {1.0f, 0.45f, 0.2f, 0.1f};
    for (int i = 0; i < 4; ++i) {
        // Higher partials are shorter: for a 0.3 s bell the four last about 0.3, 0.19, 0.14 and
        // 0.11 s, so the ring grows purer as it fades.
        const float d = duration / (1.0f + i * 0.6f);
        Synth::Mix(out, Synth::Render(Tone(Wave::Sine, hz * ratios[i], d, gain * gains[i], {0.003f, d * 0.9f, 0.0f, 0.01f})));
    }
    return out;
}

// A short noise transient shaped by a band around `hz`.
Buffer Tick(float hz, float duration, float gain, std::uint32_t seed, float q = 1.2f) {
    Synth::Voice v = Tone(Wave::Noise, 0, duration, gain, Perc(0.0005f, duration));
    // The seed picks the noise pattern; ticks meant to differ need different seeds.
    v.seed = seed;
    Buffer b = Synth::Render(v);
    Synth::BandPass(b, hz, q);
    return b;
}

// A silicone pop: a quick downward "bloop" over a soft body and a click of air.
Buffer Pop(float hz, float length, float body, float air, float drop, std::uint32_t seed) {
    // `drop` is the end pitch as a share of the start, while `body` and `air` are the gains of the
    // low layer and the click. Pop(720, 0.07, 0.5, 0.25, 0.42, 11) sweeps 720 to about 302 Hz,
    // with a triangle an octave below, a body from about 246 down to 110 Hz that outlasts both at
    // 0.091 s, and a tick around 3320 Hz.
    Buffer out;
    Synth::Mix(out, Synth::Render(Tone(Wave::Sine, hz, length, 1.0f, {0.001f, length * 0.9f, 0.0f, 0.01f}, hz * drop)));
    Synth::Mix(out, Synth::Render(Tone(Wave::Triangle, hz * 0.5f, length * 0.7f, 0.35f, Perc(0.001f, length * 0.6f), hz * 0.5f * drop)));
    Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 160.0f + hz * 0.12f, length * 1.3f, body, Perc(0.002f, length * 1.2f), 110.0f)));
    Synth::Mix(out, Tick(2600.0f + hz, 0.008f, air, seed, 0.8f));
    // Saturation adds harmonics, so the low-pass comes after it to soften them, and the fade comes
    // last to close the finished mix.
    Synth::Saturate(out, 1.6f);
    Synth::LowPass(out, 6500.0f);
    Synth::FadeOut(out, 0.01f);
    return out;
}

// A pop from a hard jewel: the silicone pop with a short glassy ring over it.
Buffer GemPop(float hz, float length, std::uint32_t seed) {
    Buffer out = Pop(hz, length, 0.35f, 0.2f, 0.5f, seed);
    // Mixed in after Pop's low-pass, so the ring keeps its top: for a 760 Hz pop the bell sits at
    // 1900 Hz and its highest partial near 7980 Hz. It starts 4 ms late, leaving the attack to the
    // pop.
    Synth::Mix(out, Bell(hz * 2.5f, 0.16f, 0.22f), 0.004f);
    return out;
}

// A pop from a chunky dinosaur board: deeper, with a soft stomp under it.
Buffer DinoPop(float hz, float length, std::uint32_t seed) {
    Buffer out = Pop(hz, length, 0.85f, 0.12f, 0.3f, seed);
    // The stomp falls from 95 to 60 Hz whatever the pop's pitch, so the boards share one weight
    // underneath.
    Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 95.0f, 0.12f, 0.45f, Perc(0.002f, 0.11f), 60.0f)));
    return out;
}

// A pop from a stiff phone case: shorter and drier, with a plastic snap on top.
Buffer CasePop(float hz, float length, std::uint32_t seed) {
    Buffer out = Pop(hz, length, 0.3f, 0.45f, 0.6f, seed);
    // Pop already uses `seed` for its own tick; `seed + 1` gives the snap a different noise
    // pattern.
    Synth::Mix(out, Tick(4200.0f + hz, 0.012f, 0.35f, seed + 1, 2.0f));
    return out;
}

// Plays the notes, given in semitones from A4, one every `step` seconds, each with a quiet bell an
// octave above. A `noteLen` longer than `step` makes neighbours overlap: with 0.11 and 0.22 each
// note rings on under the next.
Buffer Arpeggio(const std::vector<int>& notes, float step, float noteLen, Wave wave, float gain) {
    Buffer out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float hz = Note(notes[i]);
        Synth::Mix(out, Synth::Render(Tone(wave, hz, noteLen, gain, {0.005f, noteLen * 0.6f, 0.35f, noteLen * 0.35f})), step * float(i));
        Synth::Mix(out, Bell(hz * 2.0f, noteLen, gain * 0.3f), step * float(i));
    }
    Synth::LowPass(out, 7000.0f);  // rounder, less buzzy notes
    return out;
}

// Scatters `count` small bells evenly from `start`, the last one beginning a slot before start +
// length: with 0.3, 0.5 and 6 they begin at 0.3, 0.383 and so on to about 0.717 s.
Buffer Sparkles(float start, float length, int count, std::uint32_t seed) {
    Buffer out;
    std::uint32_t s = seed;
    for (int i = 0; i < count; ++i) {
        // A small generator that relies on unsigned wrap-around. The same seed gives the same run
        // of pitches, between 2400 and 4799 Hz.
        s = s * 1664525u + 1013904223u;
        const float hz = 2400.0f + float(s % 2400u);
        Synth::Mix(out, Bell(hz, 0.18f, 0.12f), start + length * float(i) / float(count));
    }
    return out;
}

using Maker = std::function<Buffer()>;

// The one list of clips: Get looks recipes up here and Names reads its order. Building the table
// renders nothing, as it only stores the functions.
const std::vector<std::pair<std::string, Maker>>& Registry() {
    static const std::vector<std::pair<std::string, Maker>> table = {
        // Five pops of different pitch and body so that rapid popping never sounds like a loop.
        {"pop1", [] { return Pop(720.0f, 0.07f, 0.5f, 0.25f, 0.42f, 11); }},
        {"pop2", [] { return Pop(560.0f, 0.085f, 0.65f, 0.2f, 0.38f, 23); }},
        {"pop3", [] { return Pop(900.0f, 0.06f, 0.4f, 0.3f, 0.5f, 37); }},
        {"pop4", [] { return Pop(470.0f, 0.1f, 0.75f, 0.18f, 0.35f, 41); }},
        {"pop5", [] { return Pop(1080.0f, 0.055f, 0.35f, 0.35f, 0.55f, 53); }},
        // The dinosaur boards' deeper pops, the Varnel boards' jewel pops and the phone cases' snappier ones.
        {"dinopop1", [] { return DinoPop(430.0f, 0.1f, 107); }},
        {"dinopop2", [] { return DinoPop(340.0f, 0.12f, 109); }},
        {"dinopop3", [] { return DinoPop(520.0f, 0.09f, 113); }},
        {"dinopop4", [] { return DinoPop(300.0f, 0.13f, 127); }},
        {"dinopop5", [] { return DinoPop(610.0f, 0.085f, 131); }},
        {"gempop1", [] { return GemPop(760.0f, 0.07f, 61); }},
        {"gempop2", [] { return GemPop(620.0f, 0.08f, 67); }},
        {"gempop3", [] { return GemPop(940.0f, 0.06f, 71); }},
        {"gempop4", [] { return GemPop(520.0f, 0.09f, 73); }},
        {"gempop5", [] { return GemPop(1150.0f, 0.055f, 79); }},
        {"casepop1", [] { return CasePop(820.0f, 0.05f, 83); }},
        {"casepop2", [] { return CasePop(680.0f, 0.06f, 89); }},
        {"casepop3", [] { return CasePop(1000.0f, 0.045f, 97); }},
        {"casepop4", [] { return CasePop(600.0f, 0.065f, 101); }},
        {"casepop5", [] { return CasePop(1200.0f, 0.04f, 103); }},
        {"click", [] {
             Buffer out = Tick(3200.0f, 0.006f, 1.0f, 7, 1.5f);
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 1800.0f, 0.03f, 0.5f, Perc(0.0005f, 0.025f), 1500.0f)));
             return out;
         }},
        {"select", [] {
             Buffer out = Synth::Render(Tone(Wave::Triangle, Note(7), 0.07f, 0.8f, Perc(0.002f, 0.065f)));
             // The second note starts 10 ms before the first has ended, so the two join; the bell
             // starts with it, an octave higher.
             Synth::Mix(out, Synth::Render(Tone(Wave::Triangle, Note(14), 0.11f, 0.8f, Perc(0.002f, 0.1f))), 0.06f);
             Synth::Mix(out, Bell(Note(26), 0.15f, 0.25f), 0.06f);
             return out;
         }},
        {"PopitLevelUp", [] {
             Buffer out = Arpeggio({3, 7, 10, 15}, 0.11f, 0.22f, Wave::Triangle, 0.7f);  // C5 E5 G5 C6
             // The top note again, held for half a second. It enters at 0.44 s, which is the next
             // beat after four steps of 0.11 s.
             Buffer last = Synth::Render(Tone(Wave::Triangle, Note(15), 0.5f, 0.6f, {0.005f, 0.1f, 0.6f, 0.3f}));
             Synth::Mix(out, last, 0.44f);
             Synth::Mix(out, Sparkles(0.3f, 0.5f, 6, 5));
             return out;
         }},
        {"MiniGameComplete", [] {
             Buffer out = Arpeggio({-2, 3, 7, 10}, 0.13f, 0.25f, Wave::Square, 0.25f);  // G4 C5 E5 G5
             for (int n : {3, 7, 10, 15})
                 Synth::Mix(out, Synth::Render(Tone(Wave::Triangle, Note(n), 0.75f, 0.35f, {0.01f, 0.2f, 0.6f, 0.4f})), 0.55f);
             // Filtered before the sparkles are added: this rounds off the square waves and leaves
             // the sparkles bright.
             Synth::LowPass(out, 5000.0f);
             Synth::Mix(out, Sparkles(0.55f, 0.6f, 7, 9));
             return out;
         }},
        {"correct", [] {
             Buffer out = Bell(Note(7), 0.3f, 0.8f);
             // A fourth up from E5 to A5, the rise that marks success.
             Synth::Mix(out, Bell(Note(12), 0.4f, 0.8f), 0.09f);
             return out;
         }},
        {"incorrect", [] {
             // Two falling buzzes, the second lower and longer. It starts at 0.17 s, just after
             // the first has run its 0.16 s.
             Buffer out = Synth::Render(Tone(Wave::Square, 311.0f, 0.16f, 0.5f, {0.005f, 0.05f, 0.7f, 0.04f}, 294.0f));
             Synth::Mix(out, Synth::Render(Tone(Wave::Square, 233.0f, 0.28f, 0.5f, {0.005f, 0.08f, 0.6f, 0.12f}, 196.0f)), 0.17f);
             Synth::LowPass(out, 1400.0f);
             return out;
         }},
        {"warning", [] {
             Buffer out;
             for (int i = 0; i < 2; ++i) {
                 // High beep first, then the lower one 0.15 s in; at 0.12 s each, a short gap
                 // separates them.
                 Synth::Voice v = Tone(Wave::Square, i ? 660.0f : 880.0f, 0.12f, 0.5f, {0.004f, 0.03f, 0.7f, 0.03f});
                 v.duty = 0.35f;
                 Synth::Mix(out, Synth::Render(v), 0.15f * float(i));
             }
             Synth::LowPass(out, 2800.0f);
             return out;
         }},
        {"refill", [] {
             Synth::Voice whoosh = Tone(Wave::Noise, 0, 0.55f, 0.5f, {0.2f, 0.3f, 0.0f, 0.05f});
             whoosh.seed = 99;
             Buffer out = Synth::Render(whoosh);
             // Only the whoosh passes this band; the rising sweep and the bubbles are mixed in
             // afterwards and stay clear.
             Synth::BandPass(out, 1200.0f, 0.7f);
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 300.0f, 0.5f, 0.6f, {0.05f, 0.4f, 0.3f, 0.05f}, 1200.0f)));
             // Five bubbles from 0.1 to 0.46 s, each starting 180 Hz above the one before.
             for (int i = 0; i < 5; ++i)
                 Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 500.0f + i * 180.0f, 0.05f, 0.4f, Perc(0.002f, 0.045f), 900.0f + i * 200.0f)),
                            0.1f + 0.09f * float(i));
             return out;
         }},
        {"dice", [] {
             Buffer out;
             // Uneven gaps make it a tumble instead of a beat. The loop below counts to nine, so
             // its bound must change with the number of times here.
             const float times[] = {0.0f, 0.07f, 0.12f, 0.21f, 0.27f, 0.36f, 0.44f, 0.55f, 0.62f};
             for (int i = 0; i < 9; ++i) {
                 const float g = 1.0f - 0.07f * float(i);
                 // Hits get quieter, from 1.0 down to 0.44. Tick pitch cycles by three and knock
                 // pitch by four, so none of the nine hits repeats an earlier pairing.
                 Synth::Mix(out, Tick(1800.0f + 400.0f * float(i % 3), 0.02f, g, std::uint32_t(100 + i), 2.0f), times[i]);
                 Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 420.0f + 60.0f * float(i % 4), 0.04f, 0.5f * g, Perc(0.001f, 0.035f), 300.0f)), times[i]);
             }
             return out;
         }},
        {"turn", [] {
             Synth::Voice swish = Tone(Wave::Noise, 0, 0.22f, 0.4f, {0.08f, 0.14f, 0.0f, 0.0f});
             swish.seed = 77;
             Buffer out = Synth::Render(swish);
             Synth::BandPass(out, 2200.0f, 0.9f);
             // The bell comes in as the noise fades, and after the band-pass so that it isn't
             // thinned by it.
             Synth::Mix(out, Bell(Note(14), 0.35f, 0.6f), 0.12f);
             return out;
         }},
        {"win", [] {
             Buffer out = Arpeggio({3, 7, 10, 15, 10, 15}, 0.12f, 0.2f, Wave::Triangle, 0.6f);
             // The closing chord enters at 0.74 s, just after the six steps of 0.12 s are over.
             for (int n : {3, 7, 10, 15, 19})
                 Synth::Mix(out, Synth::Render(Tone(Wave::Triangle, Note(n), 0.8f, 0.3f, {0.01f, 0.2f, 0.6f, 0.45f})), 0.74f);
             Synth::Mix(out, Sparkles(0.7f, 0.7f, 9, 3));
             return out;
         }},
        {"key", [] {
             Buffer out = Tick(2500.0f, 0.004f, 0.8f, 17, 1.0f);
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 190.0f, 0.08f, 0.7f, Perc(0.001f, 0.075f), 140.0f)));
             // A second, lower tick 45 ms later, heard as the key coming back up.
             Synth::Mix(out, Tick(1400.0f, 0.012f, 0.5f, 19, 3.0f), 0.045f);
             return out;
         }},
        {"switch", [] {
             Buffer out = Tick(2000.0f, 0.006f, 0.9f, 29, 2.0f);
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 900.0f, 0.02f, 0.4f, Perc(0.0005f, 0.018f))));
             // The second half of the throw, 40 ms on and higher than the first, so the switch is
             // heard to go over.
             Synth::Mix(out, Tick(3400.0f, 0.006f, 0.9f, 31, 2.0f), 0.04f);
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 1500.0f, 0.025f, 0.4f, Perc(0.0005f, 0.02f))), 0.04f);
             return out;
         }},
        {"squeak", [] {
             Synth::Voice v = Tone(Wave::Saw, 880.0f, 0.26f, 0.6f, {0.02f, 0.1f, 0.7f, 0.06f}, 1450.0f);
             // A fast, shallow wobble on the rising saw gives the rubbery stutter.
             v.vibratoHz = 28.0f;
             v.vibratoDepth = 0.04f;
             Buffer out = Synth::Render(v);
             Synth::BandPass(out, 1400.0f, 1.4f);
             Synth::Saturate(out, 1.2f);
             return out;
         }},
        {"bubblewrap", [] {
             Buffer out = Tick(1700.0f, 0.03f, 1.0f, 43, 1.6f);
             Synth::Mix(out, Tick(4200.0f, 0.006f, 0.7f, 47, 1.0f));
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 380.0f, 0.035f, 0.6f, Perc(0.0005f, 0.03f), 200.0f)));
             // Saturates the whole mix, so the snap, the air and the low thump fuse into one
             // burst.
             Synth::Saturate(out, 2.0f);
             return out;
         }},
        // The fidget toys: a soft pea pop, a rocker clack, a spring's boing and a rubber squish.
        {"peapop", [] {
             Buffer out = Pop(330.0f, 0.09f, 0.8f, 0.06f, 0.55f, 71);
             // A second, lower filter over Pop's own: the air click, centred near 2930 Hz, lies
             // above it and is dulled, which keeps the pea soft.
             Synth::LowPass(out, 2400.0f);
             return out;
         }},
        {"clack", [] {
             Buffer out = Tick(1100.0f, 0.014f, 1.0f, 73, 1.8f);
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 340.0f, 0.05f, 0.7f, Perc(0.0005f, 0.045f), 260.0f)));
             Synth::Mix(out, Tick(2300.0f, 0.01f, 0.6f, 79, 2.2f), 0.035f);
             return out;
         }},
        {"boing", [] {
             Synth::Voice v = Tone(Wave::Sine, 170.0f, 0.55f, 0.9f, {0.004f, 0.5f, 0.0f, 0.04f}, 260.0f);
             // A much deeper and slower wobble than the squeak's, which is what makes the rising
             // tone bounce.
             v.vibratoHz = 16.0f;
             v.vibratoDepth = 0.22f;
             Buffer out = Synth::Render(v);
             Synth::Mix(out, Synth::Render(Tone(Wave::Triangle, 340.0f, 0.3f, 0.25f, Perc(0.003f, 0.28f), 520.0f)));
             Synth::Mix(out, Tick(1600.0f, 0.008f, 0.5f, 83, 1.5f));
             return out;
         }},
        {"squish", [] {
             Synth::Voice air = Tone(Wave::Noise, 0, 0.16f, 0.6f, {0.02f, 0.12f, 0.0f, 0.02f});
             air.seed = 89;
             Buffer out = Synth::Render(air);
             Synth::BandPass(out, 700.0f, 1.1f);
             Synth::Mix(out, Synth::Render(Tone(Wave::Sine, 230.0f, 0.14f, 0.8f, {0.01f, 0.12f, 0.0f, 0.02f}, 140.0f)));
             return out;
         }},
        {"bubblewrapRefill", [] {
             Buffer out;
             std::uint32_t s = 61;
             for (int i = 0; i < 26; ++i) {  // crinkles getting denser as the sheet is smoothed out
                 s = s * 1664525u + 1013904223u;
                 // The square root crowds the crinkles towards the end: the first gap is about
                 // 0.118 s, the last about 0.012 s.
                 const float t = 0.6f * std::sqrt(float(i) / 26.0f);
                 // The running value `s` also seeds the noise, so each crinkle has its own pattern
                 // as well as its own pitch.
                 Synth::Mix(out, Tick(2500.0f + float(s % 3000u), 0.012f, 0.35f + 0.02f * float(i % 5), s, 2.5f), t);
             }
             Synth::Voice swish = Tone(Wave::Noise, 0, 0.65f, 0.25f, {0.25f, 0.35f, 0.0f, 0.05f});
             swish.seed = 67;
             Buffer air = Synth::Render(swish);
             // The air is filtered in its own buffer before mixing; a high-pass over the whole mix
             // would thin the crinkles too.
             Synth::HighPass(air, 3000.0f);
             Synth::Mix(out, air);
             return out;
         }},
    };
    return table;
}

// A static inside a function is built on first use, so the cache is ready even if a sound is asked
// for during start-up of other statics.
std::map<std::string, AudioClipRef>& Cache() {
    static std::map<std::string, AudioClipRef> cache;
    return cache;
}
}  // namespace

// Returns the cached clip or makes it now, so a first request pays for the whole synthesis. An
// unknown name gives a null clip and isn't remembered.
AudioClipRef SoundKit::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const auto& [clipName, make] : Registry()) {
        if (clipName != name) continue;
        Buffer buf = make();
        Synth::FadeOut(buf, 0.004f);  // never end on a click
        // Sets the final level, so a recipe's gains mainly balance its layers against each other.
        // The test is for a lower-case "pop" at the very start: "pop1" gets 0.95, while
        // "dinopop1", "peapop" and "PopitLevelUp" get 0.85.
        Synth::Normalize(buf, clipName.rfind("pop", 0) == 0 ? 0.95f : 0.85f);
        AudioClipRef clip = Synth::ToClip(clipName, std::move(buf));
        cache.emplace(name, clip);
        return clip;
    }
    return nullptr;
}

// Names in table order, collected once; the table never changes, so the list can't go stale.
const std::vector<std::string>& SoundKit::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : Registry()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

// Answers from the names alone, without making the clip.
bool SoundKit::Has(const std::string& name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The returned clips are dropped because the cache keeps them; the first tap then finds its sound
// ready.
void SoundKit::WarmStartup() {
    // The first screens only click and select; pops and jingles are made when a mode needs them.
    Get("click");
    Get("select");
}

// Every clip is made again when next asked for, so clearing in the middle of play brings back the
// cost of a first request.
void SoundKit::ClearCache() { Cache().clear(); }
