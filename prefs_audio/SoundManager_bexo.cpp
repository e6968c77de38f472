/*
 * Plays clips by position or at random through the current-clip form. StopAudio disables the
 * source as well as stopping it, and BeforePlayAudio enables it again.
 */
#include "prefs_audio/SoundManager_bexo.h"

#include <algorithm>

void SoundManager_bexo::PlayIndexWiseAudio(int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) return;
    Play(clips[static_cast<size_t>(index)].clip, PlayForm::Current, 1.0f);
}

void SoundManager_bexo::PlayRandomAudio() {
    if (popoPitClipslist.empty()) return;
    // Positions 0 .. count - 2; a one-entry list plays its only entry.
    const int upper = std::max(1, static_cast<int>(popoPitClipslist.size()) - 1);
    // Range excludes its upper bound: five entries give upper 4 and draw 0 to 3, and one entry
    // gives upper 1 and draws 0.
    Play(popoPitClipslist[static_cast<size_t>(Random::Range(0, upper))], PlayForm::Current, 1.0f);
}

void SoundManager_bexo::StopAudio() {
    if (!aSource) return;
    aSource->Stop();
    aSource->SetEnabled(false);
}

void SoundManager_bexo::BeforePlayAudio() { aSource->SetEnabled(true); }
