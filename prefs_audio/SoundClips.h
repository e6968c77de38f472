// The clip lists scenes hand to their sound services, made from the sound kit under the names
// the game's code asks for.
#pragma once

#include <vector>

#include "prefs_audio/SoundService.h"

namespace SoundClips {
// The interface clips: "Click", "Select", "PopitLevelUp", "miniCompleteSound".
std::vector<SoundClip> Interface();
// The main clips: "pop", "pop1".."pop5", "correct", "Incorrect".
std::vector<SoundClip> Pops();
// Only the five pops, for the services whose boards draw a random clip from the main list.
std::vector<SoundClip> RandomPops();
// The same five names with the dinosaur boards' deeper pops, the Varnel boards' jewel pops and
// the phone cases' snappier pops.
std::vector<SoundClip> DinoPops();
std::vector<SoundClip> GemPops();
std::vector<SoundClip> CasePops();
}  // namespace SoundClips
