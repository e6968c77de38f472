// Each pop of the antistress board has its own source and its two sounds: a right and a wrong pop.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class PopSounds : public ScriptBehaviour {
public:
    Ref<AudioSource> PopsoundManager;
    AudioClipRef Popsound;
    AudioClipRef warningSound;
    bool selectedPop = false;  // one of the board's current targets (the board sets it)

    void setSound(const AudioClipRef& clipEffect);
    void OnDisable() override;
};
