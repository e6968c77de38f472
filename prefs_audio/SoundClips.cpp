#include "prefs_audio/SoundClips.h"

#include "kit/SoundKit.h"

namespace SoundClips {

namespace {
AudioClipRef Kit(const char* name) { return SoundKit::Get(name); }
}  // namespace

std::vector<SoundClip> Interface() {
    return {{"Click", Kit("click")},
            {"Select", Kit("select")},
            {"PopitLevelUp", Kit("PopitLevelUp")},
            {"miniCompleteSound", Kit("MiniGameComplete")}};
}

std::vector<SoundClip> Pops() {
    return {{"pop", Kit("pop1")},  {"pop1", Kit("pop1")},       {"pop2", Kit("pop2")},
            {"pop3", Kit("pop3")}, {"pop4", Kit("pop4")},       {"pop5", Kit("pop5")},
            {"correct", Kit("correct")}, {"Incorrect", Kit("incorrect")}};
}

std::vector<SoundClip> RandomPops() {
    return {{"pop1", Kit("pop1")}, {"pop2", Kit("pop2")}, {"pop3", Kit("pop3")}, {"pop4", Kit("pop4")},
            {"pop5", Kit("pop5")}};
}

}  // namespace SoundClips
