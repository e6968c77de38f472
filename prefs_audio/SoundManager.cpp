/*
 * Flips the master volume by comparing it with exactly 1, so 0.5 goes up to 1 first and mutes on
 * the next call.
 */
#include "prefs_audio/SoundManager.h"

void SoundManager::ToggleMusic() { AudioListener::SetVolume(AudioListener::volume() == 1.0f ? 0.0f : 1.0f); }
