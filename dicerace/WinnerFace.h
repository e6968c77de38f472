// WinnerFace: the result card shows the winner's face (the one on the winner's name chip).
#pragma once

#include "dicerace/KelvaroManager.h"
#include "dicerace/PlayerBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"

class WinnerFace : public ScriptBehaviour {
public:
    Ref<KelvaroManager> race;
    Ref<Image> face;                   // on the result card
    Ref<Image> firstFace, secondFace;  // on the two name chips

    void LateUpdate() override {
        if (!race || !face || !race->CompletePanel || !race->CompletePanel->activeInHierarchy()) return;
        const bool firstWon = race->PB1 && race->PB1->total > 0 && race->PB1->count == race->PB1->total;
        const Ref<Image>& from = firstWon ? firstFace : secondFace;
        if (from) face->sprite = from->sprite;
    }
};
