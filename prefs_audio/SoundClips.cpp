/*
 * Builds lists that pair the names game code asks for with clips fetched from the sound kit. The
 * themed lists put different kit clips under the same names, pop1 to pop5, so a board can change
 * its sounds without changing its calls. Each call returns a fresh vector.
 */
#include "prefs_audio/SoundClips.h"

#include "kit/SoundKit.h"

namespace SoundClips {

namespace {
AudioClipRef Kit(const char* name) { return SoundKit::Get(name); }
}  // namespace

std::vector<SoundClip> Interface() {
    // The two names in a pair can differ, even just in letter case: "Click" fetches "click", and
    // "miniCompleteSound" fetches "MiniGameComplete".
    return {{"Click", Kit("click")},
            {"Select", Kit("select")},
            {"PopitLevelUp", Kit("PopitLevelUp")},
            {"miniCompleteSound", Kit("MiniGameComplete")}};
}

std::vector<SoundClip> Pops() {
    // "pop" and "pop1" are two names for the same kit clip.
    return {{"pop", Kit("pop1")},  {"pop1", Kit("pop1")},       {"pop2", Kit("pop2")},
            {"pop3", Kit("pop3")}, {"pop4", Kit("pop4")},       {"pop5", Kit("pop5")},
            {"correct", Kit("correct")}, {"Incorrect", Kit("incorrect")}};
}

std::vector<SoundClip> RandomPops() {
    return {{"pop1", Kit("pop1")}, {"pop2", Kit("pop2")}, {"pop3", Kit("pop3")}, {"pop4", Kit("pop4")},
            {"pop5", Kit("pop5")}};
}

std::vector<SoundClip> DinoPops() {
    return {{"pop1", Kit("dinopop1")}, {"pop2", Kit("dinopop2")}, {"pop3", Kit("dinopop3")},
            {"pop4", Kit("dinopop4")}, {"pop5", Kit("dinopop5")}};
}

std::vector<SoundClip> GemPops() {
    return {{"pop1", Kit("gempop1")}, {"pop2", Kit("gempop2")}, {"pop3", Kit("gempop3")}, {"pop4", Kit("gempop4")},
            {"pop5", Kit("gempop5")}};
}

std::vector<SoundClip> CasePops() {
    return {{"pop1", Kit("casepop1")}, {"pop2", Kit("casepop2")}, {"pop3", Kit("casepop3")},
            {"pop4", Kit("casepop4")}, {"pop5", Kit("casepop5")}};
}

}  // namespace SoundClips
