// SoundKit: every sound of the game, synthesized in code the first time it is asked for and cached.
// Clip names form a registry; a clip's name() is its registry name.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundKit {
public:
    // The clip of that name, made on first request; nullptr for a name not in the registry.
    static AudioClipRef Get(const std::string& name);
    // Every registry name: "pop1".."pop5", "click", "select", "PopitLevelUp", "MiniGameComplete", ...
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);
    // Makes the clips the first screens play, so later requests are cache hits.
    static void WarmStartup();
    // Forgets every cached clip (benchmarks; clips already handed out stay valid).
    static void ClearCache();
};
