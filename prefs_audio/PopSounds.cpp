/*
 * Plays a given clip through the pop's own source, and clears its target mark when the pop is
 * disabled.
 */
#include "prefs_audio/PopSounds.h"

void PopSounds::setSound(const AudioClipRef& clipEffect) {
    if (PopsoundManager && clipEffect) PopsoundManager->PlayOneShot(clipEffect);
}

void PopSounds::OnDisable() { selectedPop = false; }
