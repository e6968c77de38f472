// RewardedToyBadge: the "watch an ad" badge on a toy button of the 3D pop-it screen; it hides
// itself once the toy's advert has been watched ("Rewarded" + toy number holds 1).
#pragma once

#include "platform/engine/Component.h"

class RewardedToyBadge : public ScriptBehaviour {
public:
    int toy = 0;
    Ref<GameObject> badge;

    void Update() override;
};
